#pragma once

// SDL_mixer's entry points, loaded when the sound output opens (after the first frame) rather than linked:
// SDL_mixer and its decoders (FluidSynth, GLib, JACK, ...) cost about 4 ms of loading at process start.

#include <SDL2/SDL_mixer.h>

#include <string>

namespace engine::audio::detail {

struct MixerApi {
    decltype(&Mix_OpenAudioDevice) openAudioDevice = nullptr;
    decltype(&Mix_QuerySpec) querySpec = nullptr;
    decltype(&Mix_AllocateChannels) allocateChannels = nullptr;
    decltype(&Mix_CloseAudio) closeAudio = nullptr;
    decltype(&Mix_QuickLoad_RAW) quickLoadRaw = nullptr;
    decltype(&Mix_FreeChunk) freeChunk = nullptr;
    decltype(&Mix_PlayChannelTimed) playChannelTimed = nullptr;
    decltype(&Mix_HaltChannel) haltChannel = nullptr;
    decltype(&Mix_Playing) playing = nullptr;
    decltype(&Mix_GetChunk) getChunk = nullptr;
    decltype(&Mix_Volume) volume = nullptr;
    decltype(&Mix_Pause) pause = nullptr;
    decltype(&Mix_Resume) resume = nullptr;

    // SDL_mixer, loaded once per process; null with the reason in `error` when it cannot be.
    static const MixerApi* Load(std::string& error);
};

}  // namespace engine::audio::detail
