#include "MixerApi.h"

namespace engine::audio::detail {

// In a browser SDL_mixer is linked in: there is nothing to load, and nothing slows the start.
const MixerApi* MixerApi::Load(std::string&) {
    static const MixerApi api{
        .openAudioDevice = &Mix_OpenAudioDevice,
        .querySpec = &Mix_QuerySpec,
        .allocateChannels = &Mix_AllocateChannels,
        .closeAudio = &Mix_CloseAudio,
        .quickLoadRaw = &Mix_QuickLoad_RAW,
        .freeChunk = &Mix_FreeChunk,
        .playChannelTimed = &Mix_PlayChannelTimed,
        .haltChannel = &Mix_HaltChannel,
        .playing = &Mix_Playing,
        .getChunk = &Mix_GetChunk,
        .volume = &Mix_Volume,
        .pause = &Mix_Pause,
        .resume = &Mix_Resume,
    };
    return &api;
}

}  // namespace engine::audio::detail
