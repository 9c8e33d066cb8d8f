/*
 * Plays named clips through SDL2_mixer and remembers which voice each mixer channel was last
 * given, so that later calls can reach a voice by its id. Start and ClipLength go through Load,
 * which opens the device on first use and keeps one chunk per clip, with null for a clip that has
 * none. Stop, Pause, Resume and SetVolume only look the voice up in channel_voice_, which stays
 * empty until the device is open, so before that they do nothing.
 */
#include "engine/render/SdlAudio.h"

#include <SDL.h>

#include <algorithm>
#include <cmath>
#include <system_error>

#include "engine/AssetPaths.h"
#include "engine/Log.h"
#include "engine/render/MixerLibrary.h"

namespace engine {

SdlAudioBackend::SdlAudioBackend() : SdlAudioBackend(AssetsDirectory() / "sounds") {}

SdlAudioBackend::SdlAudioBackend(std::filesystem::path sounds_folder)
    : folder_(std::move(sounds_folder)) {}

// The flag is set before the attempt, so a failed open is not tried again for every clip; later
// calls just return the first result.
bool SdlAudioBackend::DeviceOpen() {
    if (!tried_open_) {
        tried_open_ = true;
        OpenDevice();
    }
    return device_open_;
}

void SdlAudioBackend::OpenDevice() {
    mix_ = MixerLibrary::Get();
    if (!mix_) return;
    if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) {
        Log::Warning(std::string("Sound is off: SDL audio did not start (") + SDL_GetError() +
                     "); check the sound device or set SDL_AUDIODRIVER");
        return;
    }
    // Noted before the device is opened, because the destructor has to undo the subsystem start
    // even when OpenAudio fails below.
    subsystem_started_ = true;
    mix_->Init(MIX_INIT_OGG);
    if (mix_->OpenAudio(44100, MIX_DEFAULT_FORMAT, 2, 2048) != 0) {
        Log::Warning(std::string("Sound is off: no audio device could be opened (") +
                     SDL_GetError() + "); check the sound device or set SDL_AUDIODRIVER");
        return;
    }
    Uint16 format = 0;
    // The device may run at another format than the one asked for; ClipLength needs the real
    // figures.
    if (mix_->QuerySpec(&frequency_, &format, &channels_) == 0) {
        Log::Warning(std::string("Sound is off: the audio device reports no format (") +
                     SDL_GetError() + ")");
        mix_->CloseAudio();
        return;
    }
    bytes_per_sample_ = SDL_AUDIO_BITSIZE(format) / 8;
    device_open_ = true;
    mix_->AllocateChannels(kChannels);
    channel_voice_.assign(kChannels, 0);
}

SdlAudioBackend::~SdlAudioBackend() {
    if (device_open_) {
        // Channels are halted before their chunks are freed, and the chunks go while the mixer is
        // still open.
        mix_->HaltChannel(-1);
        for (auto& [name, chunk] : chunks_) {
            if (chunk) mix_->FreeChunk(chunk);
        }
        mix_->CloseAudio();
    }
    if (subsystem_started_) {
        mix_->Quit();
        SDL_QuitSubSystem(SDL_INIT_AUDIO);
        // The last part of the client using SDL releases its global state.
        if (SDL_WasInit(0) == 0) SDL_Quit();
    }
}

Mix_Chunk* SdlAudioBackend::Load(std::string_view clip) {
    if (!DeviceOpen() || !AudioSystem::IsSafeClipName(clip)) return nullptr;
    if (auto it = chunks_.find(clip); it != chunks_.end()) return it->second;
    Mix_Chunk* chunk = nullptr;
    std::error_code error;
    bool found = false;
    // An .ogg that exists but does not decode still leaves the .wav its chance.
    for (const char* extension : {".ogg", ".wav"}) {
        std::filesystem::path path = folder_ / (std::string(clip) + extension);
        if (!std::filesystem::is_regular_file(path, error)) continue;
        found = true;
        // The file is closed here rather than by the decoder, which leaks it
        // when the file is not a sound it knows.
        SDL_RWops* file = SDL_RWFromFile(path.c_str(), "rb");
        if (file) {
            chunk = mix_->LoadWAV_RW(file, 0);
            SDL_RWclose(file);
        }
        if (chunk) break;
        Log::Warning("Sound file " + path.string() + " could not be loaded (" + SDL_GetError() +
                     "); the clip \"" + std::string(clip) + "\" plays silently");
    }
    if (!found) {
        Log::Info("No sound file for the clip \"" + std::string(clip) + "\" in " +
                  folder_.string() + "; it plays silently");
    }
    // A missing clip is remembered too, so it is looked for and logged once.
    chunks_.emplace(std::string(clip), chunk);
    return chunk;
}

// A voice that ran out by itself keeps its entry until PlayChannel hands the channel out again.
int SdlAudioBackend::ChannelOf(VoiceId id) const {
    for (int channel = 0; channel < static_cast<int>(channel_voice_.size()); ++channel) {
        if (channel_voice_[channel] == id) return channel;
    }
    return -1;
}

bool SdlAudioBackend::Start(const VoiceStart& voice) {
    Mix_Chunk* chunk = Load(voice.clip);
    if (!chunk) return false;
    // Channel -1 asks for the first free one, and a loop count of -1 repeats without end.
    int channel = mix_->PlayChannel(-1, chunk, voice.loop ? -1 : 0);
    if (channel < 0 || channel >= static_cast<int>(channel_voice_.size())) {
        Log::Debug("No free sound channel for \"" + voice.clip + "\"; it plays silently");
        return false;
    }
    // A channel whose voice ended is reused; its old voice no longer owns it.
    channel_voice_[channel] = voice.id;
    // A volume of 0.5 becomes 64 of MIX_MAX_VOLUME's 128.
    mix_->Volume(channel, static_cast<int>(
                            std::lround(std::clamp(voice.volume, 0.0f, 1.0f) * MIX_MAX_VOLUME)));
    return true;
}

void SdlAudioBackend::Stop(VoiceId id) {
    int channel = ChannelOf(id);
    if (channel < 0) return;
    mix_->HaltChannel(channel);
    channel_voice_[channel] = 0;
}

void SdlAudioBackend::Pause(VoiceId id) {
    if (int channel = ChannelOf(id); channel >= 0) mix_->Pause(channel);
}

void SdlAudioBackend::Resume(VoiceId id) {
    if (int channel = ChannelOf(id); channel >= 0) mix_->Resume(channel);
}

void SdlAudioBackend::SetVolume(VoiceId id, float volume) {
    int channel = ChannelOf(id);
    if (channel < 0) return;
    mix_->Volume(channel,
                 static_cast<int>(std::lround(std::clamp(volume, 0.0f, 1.0f) * MIX_MAX_VOLUME)));
}

std::optional<double> SdlAudioBackend::ClipLength(std::string_view clip) {
    Mix_Chunk* chunk = Load(clip);
    if (!chunk) return std::nullopt;
    // At 44100 Hz, 2 channels and 2 bytes a sample, a second is 176400 bytes, so a chunk of 352800
    // bytes lasts 2 seconds.
    const double bytes_per_second = static_cast<double>(frequency_) * channels_ * bytes_per_sample_;
    if (bytes_per_second <= 0) return std::nullopt;
    return chunk->alen / bytes_per_second;
}

}  // namespace engine
