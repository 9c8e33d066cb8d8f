#pragma once

// SDL_mixer, opened the first time a sound is played. The decoders it brings
// with it (about twenty libraries: FLAC, Ogg, Opus, MP3, MIDI and their own
// dependencies) stay out of a client that has played nothing yet, such as a
// headless run or a lobby before its first click.
//
//   if (const MixerLibrary* mix = MixerLibrary::Get()) mix->OpenAudio(...);

#include <SDL_mixer.h>

namespace engine {

struct MixerLibrary {
    decltype(&::Mix_Init) Init = nullptr;
    decltype(&::Mix_Quit) Quit = nullptr;
    decltype(&::Mix_OpenAudio) OpenAudio = nullptr;
    decltype(&::Mix_CloseAudio) CloseAudio = nullptr;
    decltype(&::Mix_QuerySpec) QuerySpec = nullptr;
    decltype(&::Mix_AllocateChannels) AllocateChannels = nullptr;
    decltype(&::Mix_LoadWAV_RW) LoadWAV_RW = nullptr;
    decltype(&::Mix_FreeChunk) FreeChunk = nullptr;
    decltype(&::Mix_PlayChannel) PlayChannel = nullptr;
    decltype(&::Mix_HaltChannel) HaltChannel = nullptr;
    decltype(&::Mix_Pause) Pause = nullptr;
    decltype(&::Mix_Resume) Resume = nullptr;
    decltype(&::Mix_Volume) Volume = nullptr;

    // The library with every function found, opened on the first call; null
    // (logged once) when it is not installed or lacks a function.
    static const MixerLibrary* Get();
};

}  // namespace engine
