#include "MixerApi.h"

#include <dlfcn.h>

#include <mutex>

namespace engine::audio::detail {
namespace {

constexpr const char* kLibrary = "libSDL2_mixer-2.0.so.0";

template <typename Fn>
void Bind(void* library, const char* symbol, Fn& fn, std::string& missing) {
    fn = reinterpret_cast<Fn>(dlsym(library, symbol));
    if (fn == nullptr && missing.empty()) {
        missing = symbol;
    }
}

}  // namespace

const MixerApi* MixerApi::Load(std::string& error) {
    static std::mutex mutex;
    static MixerApi api;
    static bool loaded = false;
    std::lock_guard lock(mutex);
    if (loaded) {
        return &api;
    }
    // Kept loaded for the process, as a linked library would be.
    void* library = dlopen(kLibrary, RTLD_NOW | RTLD_LOCAL);
    if (library == nullptr) {
        const char* reason = dlerror();
        error = "cannot load SDL_mixer: " + std::string(reason != nullptr ? reason : kLibrary);
        return nullptr;
    }
    MixerApi bound;
    std::string missing;
    Bind(library, "Mix_OpenAudioDevice", bound.openAudioDevice, missing);
    Bind(library, "Mix_QuerySpec", bound.querySpec, missing);
    Bind(library, "Mix_AllocateChannels", bound.allocateChannels, missing);
    Bind(library, "Mix_CloseAudio", bound.closeAudio, missing);
    Bind(library, "Mix_QuickLoad_RAW", bound.quickLoadRaw, missing);
    Bind(library, "Mix_FreeChunk", bound.freeChunk, missing);
    Bind(library, "Mix_PlayChannelTimed", bound.playChannelTimed, missing);
    Bind(library, "Mix_HaltChannel", bound.haltChannel, missing);
    Bind(library, "Mix_Playing", bound.playing, missing);
    Bind(library, "Mix_GetChunk", bound.getChunk, missing);
    Bind(library, "Mix_Volume", bound.volume, missing);
    Bind(library, "Mix_Pause", bound.pause, missing);
    Bind(library, "Mix_Resume", bound.resume, missing);
    if (!missing.empty()) {
        dlclose(library);
        error = std::string(kLibrary) + " has no " + missing;
        return nullptr;
    }
    api = bound;
    loaded = true;
    return &api;
}

}  // namespace engine::audio::detail
