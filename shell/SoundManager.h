#pragma once

// SoundManager: the one sound player of the client, and SoundButton, the
// click sound of a button.
//
// The manager lives on an object of the shell and survives scene changes. It
// owns five outputs (interface, background music, effects, game play and a
// parallax layer) and plays short named clips on them. Two switches gate it:
// sounds on (isEnableMusic) and background music on (isEnableBGM). The shell
// applies the player's stored mute settings to them at start-up and the
// settings panel changes them; the manager never reads or writes the stored
// settings itself.
//
// Clip lists come from the layout. Each entry is "name" (the clip's file has
// the same name) or "name=file"; a clip is found by its name, the first entry
// of that name in list order. A name that matches no entry finds no clip.
//
// Layout fields: "UISoundSource", "BackgroundSoundSource", "EffectSoundSource",
// "GameplaySoundSource", "ParralaxEffect" (AudioSource references);
// "listUISnd", "listBackgroundSnd", "listEffectSnd", "listSuggestionSnd",
// "listParralaxEffect" (clip lists). Operations "PlayUISound" (a name),
// "PlayEffectSound", "PlayBackgroundSound", "PlayGameplaySound", "isEnableMusic",
// "isEnableBGM".

#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/Component.h"
#include "engine/Object.h"

namespace engine {
class AudioSource;
class Button;
class ComponentRegistry;
}  // namespace engine

namespace shell {

class SoundManager : public engine::Component {
    ENGINE_COMPONENT(SoundManager)
  public:
    SoundManager() = default;

    // The one live manager; empty until the first one wakes.
    static inline engine::Ref<SoundManager> instance;

    // Puts the named interface clip on the interface output (no clip when the
    // name is unknown) and plays it when sounds are on and the clip exists.
    void PlayUISound(std::string_view name);
    // When sounds are on, plays interface clip number `index`; an index
    // outside the list plays nothing (logged).
    void PlayUISound(int index);
    // The same with the effect clips and output.
    void PlayEffectSound(std::string_view name);
    // Puts the named background clip on the music output; plays it only when
    // sounds and background music are both on and the clip exists.
    void PlayBackgroundSound(std::string_view name);
    // Looks the name up among the game-play clips and the effect clips and
    // puts each result on its output; when sounds are on plays the game-play
    // clip, or else the effect clip, whichever exists first.
    void PlayGameplaySound(std::string_view name);
    // When sounds are on, plays game-play clip number `index`; an index
    // outside the list logs "Out of list suggestion" and plays nothing.
    void playSuggestion(int index);
    // When sounds are on, plays the named parallax clip.
    void playParralaxEffect(std::string_view name);
    // When sounds are on, pauses (true) or resumes (false) the music.
    void PauseBackgroundSound(bool pause);

    // Sounds on. Turning it off stops the interface, effect, game-play and
    // parallax outputs (the music keeps playing); turning it on starts nothing.
    bool isEnableMusic() const { return enable_music_; }
    void isEnableMusic(bool on);
    // Background music on: plays (on) or stops (off) the music output with
    // whatever clip it holds.
    bool isEnableBGM() const { return enable_bgm_; }
    void isEnableBGM(bool on);

    // The file of the first entry of `list` named `name`; nothing when none is.
    static std::optional<std::string> GetSpeechAudioClipFromName(
        const std::vector<std::string>& list, std::string_view name);
    // The file of interface clip number `index`; nothing outside the list.
    std::optional<std::string> GetSpeechAudioClipByID(int index) const;
    // The file of game-play clip number `index`; nothing (logged as "Out of
    // list suggestion") outside the list.
    std::optional<std::string> GetGameplayAudioClipByID(int index) const;

    engine::AudioSource* UISoundSource() const { return ui_source_.Get(); }
    engine::AudioSource* BackgroundSoundSource() const { return background_source_.Get(); }
    engine::AudioSource* EffectSoundSource() const { return effect_source_.Get(); }
    engine::AudioSource* GameplaySoundSource() const { return gameplay_source_.Get(); }
    engine::AudioSource* ParralaxEffect() const { return parallax_source_.Get(); }

    void Bind(engine::Binder& b) override;

  protected:
    void Awake() override;

  private:
    bool IsInstance() const { return instance.Get() == this; }
    // Puts the clip (or none) on the output and returns whether it holds one.
    static bool Load(engine::AudioSource* output, const std::optional<std::string>& clip);
    static void PlayOn(engine::AudioSource* output, const std::optional<std::string>& clip);
    static void StopOutput(engine::AudioSource* output);

    engine::Ref<engine::AudioSource> ui_source_;
    engine::Ref<engine::AudioSource> background_source_;
    engine::Ref<engine::AudioSource> effect_source_;
    engine::Ref<engine::AudioSource> gameplay_source_;
    engine::Ref<engine::AudioSource> parallax_source_;
    std::vector<std::string> ui_clips_;
    std::vector<std::string> background_clips_;
    std::vector<std::string> effect_clips_;
    std::vector<std::string> suggestion_clips_;
    std::vector<std::string> parallax_clips_;
    bool enable_music_ = true;
    bool enable_bgm_ = true;
};

enum class SoundButtonKind { Normal = 0, PlayAndAutoPlay = 1 };

// Put beside a Button: every tap on the button plays "spin" for
// PlayAndAutoPlay and "button_click" otherwise, through the sound manager.
// Layout value "kindButton": 0 (Normal) or 1 (PlayAndAutoPlay).
class SoundButton : public engine::Component {
    ENGINE_COMPONENT(SoundButton)
  public:
    SoundButton() = default;

    SoundButtonKind kindButton() const { return static_cast<SoundButtonKind>(kind_); }
    void SetKindButton(SoundButtonKind kind) { kind_ = static_cast<int>(kind); }
    // The clip a tap plays.
    std::string_view ClipName() const;

    void Bind(engine::Binder& b) override;

  protected:
    void Awake() override;

  private:
    void OnTap() const;

    int kind_ = 0;
};

}  // namespace shell
