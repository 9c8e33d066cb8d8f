/*
 * Tracks playing voices by the world's real time instead of waiting for the backend to report an
 * end. Play gives a voice its end time from the clip's length, and Sweep, run first by the calls
 * that start, stop or list voices, drops those whose time has passed. The backend makes the sound,
 * so the bookkeeping goes on even when it is silent. Play, Stop, Pause and Resume also add to a
 * bounded list of records, from which PlayedClips, WasPlayed and PlayCount answer.
 */
#include "engine/Audio.h"

#include <algorithm>

#include "engine/Log.h"
#include "engine/World.h"

namespace engine {

std::string_view ToString(PlayMode mode) {
    switch (mode) {
        case PlayMode::Once:
            return "once";
        case PlayMode::Loop:
            return "loop";
        case PlayMode::OneShot:
            return "one-shot";
    }
    return "?";
}

std::string_view ToString(AudioAction action) {
    switch (action) {
        case AudioAction::Play:
            return "play";
        case AudioAction::Stop:
            return "stop";
        case AudioAction::Pause:
            return "pause";
        case AudioAction::Resume:
            return "resume";
    }
    return "?";
}

// Starts with a silent backend so that backend_ is never null; the other methods call it without a
// check, and SetBackend keeps the rule.
AudioSystem::AudioSystem(World& world)
    : world_(world), backend_(std::make_unique<SilentAudioBackend>()) {}

AudioSystem::~AudioSystem() {
    for (const Voice& voice : voices_) backend_->Stop(voice.info.id);
}

// Voices already playing are not started again on the new backend. They stay listed, marked
// inaudible, until they are stopped or their time runs out.
void AudioSystem::SetBackend(std::unique_ptr<AudioBackend> backend) {
    for (Voice& voice : voices_) {
        backend_->Stop(voice.info.id);
        voice.audible = false;
    }
    backend_ = backend ? std::move(backend) : std::make_unique<SilentAudioBackend>();
}

double AudioSystem::Now() const {
    return world_.GetTime().RealTime();
}

// Accepts 1 to 128 characters with no leading dot and no "..". Path separators are outside the
// allowed set, so "win.v2" passes and "sfx/win" does not.
bool AudioSystem::IsSafeClipName(std::string_view clip) {
    if (clip.empty() || clip.size() > 128 || clip.front() == '.') return false;
    if (clip.find("..") != std::string_view::npos) return false;
    return std::all_of(clip.begin(), clip.end(), [](char c) {
        return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') ||
               c == '_' || c == '-' || c == '.' || c == ' ';
    });
}

// ---- playing -------------------------------------------------------------------

VoiceId AudioSystem::Play(const PlayRequest& request) {
    Sweep();
    // An empty clip name returns 0 and leaves neither a voice nor a record.
    if (request.clip.empty()) return 0;
    Voice voice;
    voice.info.id = next_id_++;
    voice.info.clip = request.clip;
    voice.info.source = request.source;
    voice.info.source_id = request.source_id;
    voice.info.volume = std::clamp(request.volume, 0.0f, 1.0f);
    voice.info.muted = request.muted;
    voice.info.pitch = request.pitch;
    voice.info.mode = request.mode;
    voice.info.started = Now();
    // A loop gets no end time, as Sweep passes over loops. Another voice started at 10.0 with a
    // 2.5 second clip ends at 12.5.
    if (request.mode != PlayMode::Loop) voice.ends = voice.info.started + ClipLength(request.clip);
    // A name that could reach outside the sounds folder never goes to the
    // backend; the voice is silent like a clip whose file is missing.
    if (IsSafeClipName(request.clip)) {
        VoiceStart start{voice.info.id, request.clip, Output(voice), request.mode == PlayMode::Loop,
                         request.pitch};
        // A voice the backend did not start is still listed and timed; it is only marked
        // inaudible.
        voice.audible = backend_->Start(start);
    } else {
        Log::Warning("Sound clip name \"" + request.clip +
                     "\" is not a plain file name; it plays silently. Rename the clip to letters, "
                     "digits, '_', '-' and '.'");
    }
    voices_.push_back(voice);
    Record(AudioAction::Play, voice);
    return voice.info.id;
}

VoiceId AudioSystem::PlayOneShot(std::string clip, float volume) {
    PlayRequest request;
    request.clip = std::move(clip);
    request.mode = PlayMode::OneShot;
    request.volume = volume;
    return Play(request);
}

void AudioSystem::Stop(VoiceId id) {
    // Sweeping first means that a voice whose time is already over is not recorded as stopped.
    Sweep();
    auto it = std::find_if(voices_.begin(), voices_.end(),
                           [id](const Voice& v) { return v.info.id == id; });
    if (it == voices_.end()) return;
    backend_->Stop(id);
    Record(AudioAction::Stop, *it);
    voices_.erase(it);
}

void AudioSystem::Pause(VoiceId id) {
    Sweep();
    Voice* voice = Find(id);
    if (!voice || voice->info.paused) return;
    voice->info.paused = true;
    // The clock runs on during a pause, so the time left is saved for Resume. A voice due to end
    // at 12.5 and paused at 11.0 keeps 1.5 seconds; resumed at 20.0, it ends at 21.5.
    voice->remaining = std::max(0.0, voice->ends - Now());
    backend_->Pause(id);
    Record(AudioAction::Pause, *voice);
}

void AudioSystem::Resume(VoiceId id) {
    Sweep();
    Voice* voice = Find(id);
    if (!voice || !voice->info.paused) return;
    voice->info.paused = false;
    voice->ends = Now() + voice->remaining;
    backend_->Resume(id);
    Record(AudioAction::Resume, *voice);
}

// Keeps the voice's own volume even while it is muted, so unmuting brings the old level back. No
// record is added.
void AudioSystem::SetVolume(VoiceId id, float volume, bool muted) {
    Voice* voice = Find(id);
    if (!voice) return;
    voice->info.volume = std::clamp(volume, 0.0f, 1.0f);
    voice->info.muted = muted;
    backend_->SetVolume(id, Output(*voice));
}

void AudioSystem::StopAll() {
    Sweep();
    // Stop erases from voices_, so the ids are copied before the loop that calls it.
    std::vector<VoiceId> ids;
    for (const Voice& voice : voices_) ids.push_back(voice.info.id);
    for (VoiceId id : ids) Stop(id);
}

// ---- what is playing -----------------------------------------------------------

void AudioSystem::Sweep() {
    const double now = Now();
    std::erase_if(voices_, [&](const Voice& voice) {
        bool over = voice.info.mode != PlayMode::Loop && !voice.info.paused && now >= voice.ends;
        if (over) backend_->Stop(voice.info.id);
        return over;
    });
}

AudioSystem::Voice* AudioSystem::Find(VoiceId id) {
    for (Voice& voice : voices_) {
        if (voice.info.id == id) return &voice;
    }
    return nullptr;
}

// Counts a paused voice as active, unlike IsPlaying.
bool AudioSystem::IsActive(VoiceId id) {
    Sweep();
    return Find(id) != nullptr;
}

bool AudioSystem::IsPlaying(VoiceId id) {
    Sweep();
    Voice* voice = Find(id);
    return voice && !voice->info.paused;
}

bool AudioSystem::IsPlaying(std::string_view clip) {
    Sweep();
    return std::any_of(voices_.begin(), voices_.end(), [clip](const Voice& voice) {
        return voice.info.clip == clip && !voice.info.paused;
    });
}

std::vector<VoiceInfo> AudioSystem::Playing() {
    Sweep();
    std::vector<VoiceInfo> out;
    for (const Voice& voice : voices_) out.push_back(voice.info);
    return out;
}

std::vector<VoiceId> AudioSystem::VoicesOf(ObjectId source) {
    Sweep();
    std::vector<VoiceId> out;
    for (const Voice& voice : voices_) {
        if (voice.info.source_id == source) out.push_back(voice.info.id);
    }
    return out;
}

// ---- mute and lengths ------------------------------------------------------------

float AudioSystem::Output(const Voice& voice) const {
    return muted_ || voice.info.muted ? 0.0f : voice.info.volume;
}

// Muting changes the level only: voices keep running and end on time, and unmuting returns each to
// its own volume unless it is muted itself.
void AudioSystem::SetMuted(bool muted) {
    muted_ = muted;
    for (const Voice& voice : voices_) backend_->SetVolume(voice.info.id, Output(voice));
}

// Zero or less is stored as 0, which makes a voice that does not loop end at its start and go at
// the next sweep.
void AudioSystem::SetClipLength(std::string clip, double seconds) {
    lengths_[std::move(clip)] = seconds > 0 ? seconds : 0;
}

// A positive length from the backend wins, then one set with SetClipLength, then the default. The
// backend is not asked about a name that IsSafeClipName refuses.
double AudioSystem::ClipLength(std::string_view clip) {
    if (IsSafeClipName(clip)) {
        if (std::optional<double> known = backend_->ClipLength(clip); known && *known > 0) {
            return *known;
        }
    }
    if (auto it = lengths_.find(clip); it != lengths_.end()) return it->second;
    return default_length_;
}

// ---- records -------------------------------------------------------------------

void AudioSystem::Record(AudioAction action, const Voice& voice) {
    // Drops the older half in one go, so that a full list does not shift on every new record.
    // PlayCount and WasPlayed therefore cover only the records still kept.
    if (records_.size() >= kMaxRecords) {
        records_.erase(records_.begin(), records_.begin() + kMaxRecords / 2);
    }
    AudioRecord record;
    record.action = action;
    record.voice = voice.info.id;
    record.clip = voice.info.clip;
    record.source = voice.info.source;
    record.volume = voice.info.volume;
    record.mode = voice.info.mode;
    record.muted = muted_ || voice.info.muted;
    // Needs both a started voice and a level above zero. With the system muted, a voice at 0.5 is
    // recorded with volume 0.5 and audible false.
    record.audible = voice.audible && Output(voice) > 0;
    record.time = Now();
    records_.push_back(std::move(record));
}

// Lists clips oldest first, with one entry for each play, so repeats stay in.
std::vector<std::string> AudioSystem::PlayedClips() const {
    std::vector<std::string> out;
    for (const AudioRecord& record : records_) {
        if (record.action == AudioAction::Play) out.push_back(record.clip);
    }
    return out;
}

bool AudioSystem::WasPlayed(std::string_view clip) const {
    return PlayCount(clip) > 0;
}

int AudioSystem::PlayCount(std::string_view clip) const {
    int count = 0;
    for (const AudioRecord& record : records_) {
        count += record.action == AudioAction::Play && record.clip == clip;
    }
    return count;
}

}  // namespace engine
