/*
 * Turns a sound's name or list index into a clip file, puts that file on one of five audio outputs
 * and plays it if the switches allow. Load does the shared work: it sets the clip and reports
 * whether there is something to play. enable_music_ gates each play method, and background music
 * started by name also needs enable_bgm_. SoundButton sits on top and sends its button's taps to
 * the live manager as interface sounds.
 */
#include "shell/SoundManager.h"

#include <functional>

#include "engine/Binder.h"
#include "engine/Log.h"
#include "engine/Node.h"
#include "engine/World.h"
#include "engine/ui/AudioSource.h"
#include "engine/ui/Button.h"

namespace shell {

namespace {

// "name" or "name=file".
std::string_view EntryName(std::string_view entry) {
    // The result is a view into the entry, valid only as long as the entry's own text.
    const std::size_t equals = entry.find('=');
    return equals == std::string_view::npos ? entry : entry.substr(0, equals);
}

// "spin" gives "spin", while "spin=wheel" gives "wheel". Only the first '=' splits, so later ones
// stay in the file part.
std::string EntryFile(std::string_view entry) {
    const std::size_t equals = entry.find('=');
    return std::string(equals == std::string_view::npos ? entry : entry.substr(equals + 1));
}

// An index outside the list gives no value; negatives are turned away before the cast to an
// unsigned type.
std::optional<std::string> EntryAt(const std::vector<std::string>& list, int index) {
    if (index < 0 || static_cast<std::size_t>(index) >= list.size()) return std::nullopt;
    return EntryFile(list[static_cast<std::size_t>(index)]);
}

}  // namespace

void SoundManager::Bind(engine::Binder& b) {
    b.Ref("UISoundSource", ui_source_);
    b.Ref("BackgroundSoundSource", background_source_);
    b.Ref("EffectSoundSource", effect_source_);
    b.Ref("GameplaySoundSource", gameplay_source_);
    b.Ref("ParralaxEffect", parallax_source_);
    b.Value("listUISnd", ui_clips_);
    b.Value("listBackgroundSnd", background_clips_);
    b.Value("listEffectSnd", effect_clips_);
    b.Value("listSuggestionSnd", suggestion_clips_);
    b.Value("listParralaxEffect", parallax_clips_);
    // The explicit argument type picks the overload that takes a name, since PlayUISound also
    // exists for an index.
    b.Operation<std::string_view>("PlayUISound", &SoundManager::PlayUISound);
    b.Operation("PlayEffectSound", &SoundManager::PlayEffectSound);
    b.Operation("PlayBackgroundSound", &SoundManager::PlayBackgroundSound);
    b.Operation("PlayGameplaySound", &SoundManager::PlayGameplaySound);
    b.Operation<bool>("isEnableMusic", &SoundManager::isEnableMusic);
    b.Operation<bool>("isEnableBGM", &SoundManager::isEnableBGM);
}

void SoundManager::Awake() {
    if (!ClaimSingleton(instance)) return;
    GetWorld().DontDestroyOnLoad(&GetNode());
}

// Compares the part before '=' and returns the file part. With duplicate names the first entry
// wins; an unknown name gives no value.
std::optional<std::string> SoundManager::GetSpeechAudioClipFromName(
    const std::vector<std::string>& list, std::string_view name) {
    for (const std::string& entry : list) {
        if (EntryName(entry) == name) return EntryFile(entry);
    }
    return std::nullopt;
}

std::optional<std::string> SoundManager::GetSpeechAudioClipByID(int index) const {
    return EntryAt(ui_clips_, index);
}

std::optional<std::string> SoundManager::GetGameplayAudioClipByID(int index) const {
    std::optional<std::string> clip = EntryAt(suggestion_clips_, index);
    if (!clip) engine::Log::Info("Out of list suggestion");
    return clip;
}

// A missing clip empties the output, so the previous sound cannot be replayed by mistake. True
// means that both output and clip exist, which is why callers may use the source right after it.
bool SoundManager::Load(engine::AudioSource* output, const std::optional<std::string>& clip) {
    if (output) output->SetClip(clip.value_or(std::string()));
    return output && clip.has_value();
}

void SoundManager::PlayOn(engine::AudioSource* output, const std::optional<std::string>& clip) {
    if (Load(output, clip)) output->Play();
}

void SoundManager::StopOutput(engine::AudioSource* output) {
    if (output) output->Stop();
}

// The clip is loaded before the switch is tested, so the output changes even while sound is off.
void SoundManager::PlayUISound(std::string_view name) {
    const auto clip = GetSpeechAudioClipFromName(ui_clips_, name);
    if (Load(ui_source_.Get(), clip) && enable_music_) ui_source_->Play();
}

// Unlike the overload by name, this leaves the output untouched when sound is off or the index is
// bad: with three clips, index 3 logs a warning and the old clip stays.
void SoundManager::PlayUISound(int index) {
    if (!enable_music_) return;
    const auto clip = GetSpeechAudioClipByID(index);
    if (!clip) {
        // A caller passed an index the layout's list does not have.
        engine::Log::Warning("SoundManager: no interface clip number " + std::to_string(index) +
                             " (the list has " + std::to_string(ui_clips_.size()) + ")");
        return;
    }
    PlayOn(ui_source_.Get(), clip);
}

void SoundManager::PlayEffectSound(std::string_view name) {
    const auto clip = GetSpeechAudioClipFromName(effect_clips_, name);
    if (Load(effect_source_.Get(), clip) && enable_music_) effect_source_->Play();
}

// Loading even while muted matters here: a track chosen with the background switch off is the one
// isEnableBGM(true) later starts.
void SoundManager::PlayBackgroundSound(std::string_view name) {
    const auto clip = GetSpeechAudioClipFromName(background_clips_, name);
    if (Load(background_source_.Get(), clip) && enable_music_ && enable_bgm_) {
        background_source_->Play();
    }
}

// Looks the name up in both lists and loads both outputs, but plays at most one. A name found in
// both is heard on the gameplay output; the effect output is the fallback.
void SoundManager::PlayGameplaySound(std::string_view name) {
    const bool gameplay =
        Load(gameplay_source_.Get(), GetSpeechAudioClipFromName(suggestion_clips_, name));
    const bool effect = Load(effect_source_.Get(), GetSpeechAudioClipFromName(effect_clips_, name));
    if (!enable_music_) return;
    if (gameplay) {
        gameplay_source_->Play();
    } else if (effect) {
        effect_source_->Play();
    }
}

void SoundManager::playSuggestion(int index) {
    if (!enable_music_) return;
    PlayOn(gameplay_source_.Get(), GetGameplayAudioClipByID(index));
}

void SoundManager::playParralaxEffect(std::string_view name) {
    if (!enable_music_) return;
    PlayOn(parallax_source_.Get(), GetSpeechAudioClipFromName(parallax_clips_, name));
}

void SoundManager::PauseBackgroundSound(bool pause) {
    if (!enable_music_ || !background_source_) return;
    if (pause) {
        background_source_->Pause();
    } else {
        background_source_->UnPause();
    }
}

// Switching off stops four outputs at once, while the background one is left to isEnableBGM.
// Switching on only lifts the gate; nothing stopped earlier resumes.
void SoundManager::isEnableMusic(bool on) {
    enable_music_ = on;
    if (on) return;
    StopOutput(ui_source_.Get());
    StopOutput(effect_source_.Get());
    StopOutput(gameplay_source_.Get());
    StopOutput(parallax_source_.Get());
}

// The choice is stored even when no output is bound. Switching on plays the clip already loaded,
// if there is one.
void SoundManager::isEnableBGM(bool on) {
    enable_bgm_ = on;
    engine::AudioSource* music = background_source_.Get();
    if (!music) return;
    if (on) {
        if (!music->Clip().empty()) music->Play();
    } else {
        music->Stop();
    }
}

// ---- SoundButton ------------------------------------------------------------------

void SoundButton::Bind(engine::Binder& b) {
    b.Value("kindButton", kind_);
}

// These names are looked up in the interface clip list; if the list lacks one, the tap is silent.
std::string_view SoundButton::ClipName() const {
    return kindButton() == SoundButtonKind::PlayAndAutoPlay ? "spin" : "button_click";
}

void SoundButton::Awake() {
    auto* button = GetComponent<engine::Button>();
    if (!button) {
        engine::Log::Warning("SoundButton on \"" + GetNode().Path() +
                             "\" has no Button beside it; put it on a button's node");
        return;
    }
    engine::Ref<SoundButton> self(this);
    button->OnClick().AddListener([self] {
        if (self) self->OnTap();
    });
}

// The manager is looked up at each tap, so a button may wake before the manager does.
void SoundButton::OnTap() const {
    if (SoundManager* manager = SoundManager::instance.Get()) {
        manager->PlayUISound(ClipName());
    }
}

}  // namespace shell
