/*
 * Loads SDL_mixer at run time and fills a table of its functions, which callers use in place of
 * linked symbols. The table is shared by the process and is published only when complete.
 */
#include "MixerApi.h"

#include <engine/core/LibrarySymbols.h>

#include <dlfcn.h>

#include <mutex>

namespace engine::audio::detail {
namespace {

constexpr const char* kLibrary = "libSDL2_mixer-2.0.so.0";

}  // namespace

const MixerApi* MixerApi::Load(std::string& error) {
    static std::mutex mutex;
    static MixerApi api;
    static bool loaded = false;
    // Covers both the flag and the table, so two threads cannot load at once or see a half-filled
    // table.
    std::lock_guard lock(mutex);
    if (loaded) {
        return &api;
    }
    // Kept loaded for the process, as a linked library would be.
    void* library = dlopen(kLibrary, RTLD_NOW | RTLD_LOCAL);
    if (library == nullptr) {
        // dlerror may return null, and building a string from null is undefined, hence the library
        // name as a substitute.
        const char* reason = dlerror();
        error = "cannot load SDL_mixer: " + std::string(reason != nullptr ? reason : kLibrary);
        return nullptr;
    }
    // Binding into a local copy leaves the shared table untouched if a symbol is absent.
    MixerApi bound;
    std::string missing;
    core::BindSymbol(library, "Mix_OpenAudioDevice", bound.openAudioDevice, missing);
    core::BindSymbol(library, "Mix_QuerySpec", bound.querySpec, missing);
    core::BindSymbol(library, "Mix_AllocateChannels", bound.allocateChannels, missing);
    core::BindSymbol(library, "Mix_CloseAudio", bound.closeAudio, missing);
    core::BindSymbol(library, "Mix_QuickLoad_RAW", bound.quickLoadRaw, missing);
    core::BindSymbol(library, "Mix_FreeChunk", bound.freeChunk, missing);
    core::BindSymbol(library, "Mix_PlayChannelTimed", bound.playChannelTimed, missing);
    core::BindSymbol(library, "Mix_HaltChannel", bound.haltChannel, missing);
    core::BindSymbol(library, "Mix_Playing", bound.playing, missing);
    core::BindSymbol(library, "Mix_GetChunk", bound.getChunk, missing);
    core::BindSymbol(library, "Mix_Volume", bound.volume, missing);
    core::BindSymbol(library, "Mix_Pause", bound.pause, missing);
    core::BindSymbol(library, "Mix_Resume", bound.resume, missing);
    if (!missing.empty()) {
        // No pointer into the library has escaped yet, so it can be unloaded. As loaded stays
        // false, a later call tries again.
        dlclose(library);
        error = std::string(kLibrary) + " has no " + missing;
        return nullptr;
    }
    api = bound;
    loaded = true;
    return &api;
}

}  // namespace engine::audio::detail
