#pragma once

// The sound backend on SDL2_mixer.
//
// The mixer and the audio device are opened when the first clip is played or
// measured, not before (see MixerLibrary.h).
//
// Clips are files in one folder: "<clip>.ogg", else "<clip>.wav". A clip
// without a file, or one that fails to load, is silent (logged once per clip);
// the AudioSystem still records and times it. Without an audio device (no
// sound card, a CI machine) every clip is silent and the rest of the client
// runs as usual.
//
//   world.Audio().SetBackend(std::make_unique<SdlAudioBackend>());  // <assets>/sounds

#include <filesystem>
#include <map>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/Audio.h"

struct Mix_Chunk;

namespace engine {

struct MixerLibrary;

class SdlAudioBackend final : public AudioBackend {
  public:
    static constexpr int kChannels = 32;

    // Clips from the "sounds" folder of the assets directory.
    SdlAudioBackend();
    explicit SdlAudioBackend(std::filesystem::path sounds_folder);
    ~SdlAudioBackend() override;
    SdlAudioBackend(const SdlAudioBackend&) = delete;
    SdlAudioBackend& operator=(const SdlAudioBackend&) = delete;

    // Opens the device on the first call. False when no audio device could be
    // opened; everything is silent then.
    bool DeviceOpen();
    const std::filesystem::path& SoundsFolder() const { return folder_; }

    bool Start(const VoiceStart& voice) override;
    void Stop(VoiceId id) override;
    void Pause(VoiceId id) override;
    void Resume(VoiceId id) override;
    void SetVolume(VoiceId id, float volume) override;
    std::optional<double> ClipLength(std::string_view clip) override;

  private:
    void OpenDevice();
    // The loaded clip, or null when it has no file or cannot be decoded.
    Mix_Chunk* Load(std::string_view clip);
    // The channel playing `id`, or -1 when that voice has ended.
    int ChannelOf(VoiceId id) const;

    std::filesystem::path folder_;
    const MixerLibrary* mix_ = nullptr;
    bool tried_open_ = false;
    bool subsystem_started_ = false;
    bool device_open_ = false;
    int frequency_ = 0;
    int channels_ = 0;
    int bytes_per_sample_ = 0;
    std::map<std::string, Mix_Chunk*, std::less<>> chunks_;
    std::vector<VoiceId> channel_voice_;
};

}  // namespace engine
