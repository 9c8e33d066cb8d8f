#pragma once

// Sound output: the world's audio system and the backend that makes the noise.
//
// Every sound starts as a voice: a clip played once (an AudioSource's Play
// without loop), in a loop (until it is stopped) or as a one-shot (an overlay
// that ends by itself). The system keeps the voices and their timing itself,
// on real time (sound keeps going when the game's time scale is 0), so the
// same bookkeeping holds in a window and in a headless test:
//
//   world.Audio().WasPlayed("button_click");
//   world.Audio().IsPlaying("background");
//   world.Audio().Records();   // every play, stop, pause and resume, in order
//
// A voice that is not looping ends after its clip's length: the backend's
// length when it knows the file, else the length set with SetClipLength, else
// DefaultClipLength() (1 s). A clip the backend cannot find or load plays
// silently but is still a voice and still recorded, so game logic never
// depends on which sound files are installed.

#include <cstdint>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/Object.h"

namespace engine {

class World;

using VoiceId = std::uint64_t;

enum class PlayMode { Once, Loop, OneShot };
enum class AudioAction { Play, Stop, Pause, Resume };

std::string_view ToString(PlayMode mode);
std::string_view ToString(AudioAction action);

// What a backend is asked to start.
struct VoiceStart {
    VoiceId id = 0;
    std::string clip;
    float volume = 1;  // 0 to 1, already including the source's mute and the global mute
    bool loop = false;
    float pitch = 1;
};

// Makes the sound. The system calls it only from the main thread.
class AudioBackend {
  public:
    virtual ~AudioBackend() = default;
    // Starts a voice. Returns false when it stays silent (no such clip, no
    // device); the voice still counts as playing.
    virtual bool Start(const VoiceStart& voice) = 0;
    // Stopping, pausing or changing a voice that already ended is harmless.
    virtual void Stop(VoiceId id) = 0;
    virtual void Pause(VoiceId id) = 0;
    virtual void Resume(VoiceId id) = 0;
    virtual void SetVolume(VoiceId id, float volume) = 0;
    // The clip's length in seconds, when the backend knows it.
    virtual std::optional<double> ClipLength(std::string_view clip) = 0;
};

// The default backend, for tests and runs without sound: silent.
class SilentAudioBackend final : public AudioBackend {
  public:
    bool Start(const VoiceStart&) override { return false; }
    void Stop(VoiceId) override {}
    void Pause(VoiceId) override {}
    void Resume(VoiceId) override {}
    void SetVolume(VoiceId, float) override {}
    std::optional<double> ClipLength(std::string_view) override { return std::nullopt; }
};

// One recorded request.
struct AudioRecord {
    AudioAction action = AudioAction::Play;
    VoiceId voice = 0;
    std::string clip;
    std::string source;  // node path of the AudioSource; empty for a direct play
    float volume = 1;    // the voice's volume before mutes
    PlayMode mode = PlayMode::Once;
    bool muted = false;    // the source or the whole system was muted
    bool audible = false;  // the backend made sound (false: no file, no device, or muted)
    double time = 0;       // the world's real time
};

// A voice that is playing (or paused) now.
struct VoiceInfo {
    VoiceId id = 0;
    std::string clip;
    std::string source;
    ObjectId source_id;
    float volume = 1;
    bool muted = false;
    float pitch = 1;
    PlayMode mode = PlayMode::Once;
    bool paused = false;
    double started = 0;  // real time
};

// Parameters of a play request.
struct PlayRequest {
    std::string clip;
    PlayMode mode = PlayMode::Once;
    float volume = 1;
    bool muted = false;  // the source's own mute
    float pitch = 1;
    std::string source;  // node path, for the records
    ObjectId source_id;  // lets a source stop, pause and find its own voices
};

class AudioSystem {
  public:
    explicit AudioSystem(World& world);
    ~AudioSystem();
    AudioSystem(const AudioSystem&) = delete;
    AudioSystem& operator=(const AudioSystem&) = delete;

    // Replaces the backend (null: silent). Voices already playing are stopped
    // on the old backend and go on silently in the bookkeeping.
    void SetBackend(std::unique_ptr<AudioBackend> backend);
    AudioBackend& Backend() { return *backend_; }

    // ---- playing ----
    // Starts a voice; 0 when the clip name is empty or unsafe (nothing plays).
    VoiceId Play(const PlayRequest& request);
    // Plays a one-shot with no source.
    VoiceId PlayOneShot(std::string clip, float volume = 1);
    // Each is recorded only when the voice was playing (or paused, for Stop).
    void Stop(VoiceId id);
    void Pause(VoiceId id);
    void Resume(VoiceId id);
    void SetVolume(VoiceId id, float volume, bool muted);
    void StopAll();

    // ---- what is playing ----
    // Voices whose time is over are dropped before every answer.
    bool IsActive(VoiceId id);   // playing or paused
    bool IsPlaying(VoiceId id);  // playing and not paused
    bool IsPlaying(std::string_view clip);
    std::vector<VoiceInfo> Playing();  // in start order, paused ones included
    std::vector<VoiceId> VoicesOf(ObjectId source);

    // ---- global mute ----
    // Silences every voice, now and later; bookkeeping goes on as usual.
    void SetMuted(bool muted);
    bool IsMuted() const { return muted_; }

    // ---- clip lengths ----
    void SetClipLength(std::string clip, double seconds);
    void SetDefaultClipLength(double seconds) { default_length_ = seconds > 0 ? seconds : 1.0; }
    double DefaultClipLength() const { return default_length_; }
    double ClipLength(std::string_view clip);

    // ---- records, for tests ----
    // The latest kMaxRecords requests; older ones are dropped so a long
    // session does not grow without bound.
    static constexpr std::size_t kMaxRecords = 4096;
    const std::vector<AudioRecord>& Records() const { return records_; }
    void ClearRecords() { records_.clear(); }
    // Clips of the Play records, in order.
    std::vector<std::string> PlayedClips() const;
    bool WasPlayed(std::string_view clip) const;
    int PlayCount(std::string_view clip) const;

    // A clip name is used as a file name below the sounds folder: only
    // letters, digits, '_', '-', '.' and spaces, no "..", at most 128 bytes.
    static bool IsSafeClipName(std::string_view clip);

  private:
    struct Voice {
        VoiceInfo info;
        double ends = 0;       // real time; unused for loops
        double remaining = 0;  // seconds left while paused
        bool audible = false;
    };

    double Now() const;
    void Sweep();
    Voice* Find(VoiceId id);
    float Output(const Voice& voice) const;
    void Record(AudioAction action, const Voice& voice);

    World& world_;
    std::unique_ptr<AudioBackend> backend_;
    std::vector<Voice> voices_;
    std::vector<AudioRecord> records_;
    std::map<std::string, double, std::less<>> lengths_;
    double default_length_ = 1.0;
    bool muted_ = false;
    VoiceId next_id_ = 1;
};

}  // namespace engine
