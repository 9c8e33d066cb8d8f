/*
 * Opens the mixer's shared library at run time and fills one table of function pointers from it.
 * Get runs Open once and keeps the result, null included, so a failed load is not tried again
 * during the run. The table is handed out only when Find has resolved every name, so callers check
 * the table pointer, not each function.
 */
#include "engine/render/MixerLibrary.h"

#include <dlfcn.h>

#include <string>

#include "engine/Log.h"

namespace engine {
namespace {

constexpr const char* kLibraryName = "libSDL2_mixer-2.0.so.0";

// Function is deduced from the member passed in, so the cast takes its signature; nothing checks
// that name matches that member.
template <typename Function>
bool Find(void* library, const char* name, Function& into, std::string& missing) {
    into = reinterpret_cast<Function>(dlsym(library, name));
    if (!into) missing = name;
    return into != nullptr;
}

const MixerLibrary* Open() {
    // RTLD_NOW resolves the library's function references here, so an unresolved one fails the
    // open rather than a later call.
    void* library = dlopen(kLibraryName, RTLD_NOW | RTLD_LOCAL);
    if (!library) {
        // dlerror clears its message when read, so it is called once and kept.
        const char* why = dlerror();
        Log::Warning(std::string("Sound is off: ") + kLibraryName + " could not be opened (" +
                     (why ? why : "unknown reason") + "); install SDL2_mixer to hear the game");
        return nullptr;
    }
    static MixerLibrary mix;
    std::string missing;
    // && stops at the first failure: without Mix_Pause, missing holds that name and Mix_Resume is
    // not looked up.
    const bool complete =
        Find(library, "Mix_Init", mix.Init, missing) &&
        Find(library, "Mix_Quit", mix.Quit, missing) &&
        Find(library, "Mix_OpenAudio", mix.OpenAudio, missing) &&
        Find(library, "Mix_CloseAudio", mix.CloseAudio, missing) &&
        Find(library, "Mix_QuerySpec", mix.QuerySpec, missing) &&
        Find(library, "Mix_AllocateChannels", mix.AllocateChannels, missing) &&
        Find(library, "Mix_LoadWAV_RW", mix.LoadWAV_RW, missing) &&
        Find(library, "Mix_FreeChunk", mix.FreeChunk, missing) &&
        Find(library, "Mix_PlayChannel", mix.PlayChannel, missing) &&
        Find(library, "Mix_HaltChannel", mix.HaltChannel, missing) &&
        Find(library, "Mix_Pause", mix.Pause, missing) &&
        Find(library, "Mix_Resume", mix.Resume, missing) &&
        Find(library, "Mix_Volume", mix.Volume, missing);
    if (!complete) {
        Log::Warning(std::string("Sound is off: ") + kLibraryName + " has no " + missing +
                     "; install SDL2_mixer 2.6 or later");
        // Pointers already stored in mix may dangle after this, so null is returned instead of the
        // table.
        dlclose(library);
        return nullptr;
    }
    // Kept open for the rest of the run: chunks and the audio callback live in it.
    return &mix;
}

}  // namespace

const MixerLibrary* MixerLibrary::Get() {
    // Initialisation of a local static runs once even when threads race; the others wait for it.
    static const MixerLibrary* library = Open();
    return library;
}

}  // namespace engine
