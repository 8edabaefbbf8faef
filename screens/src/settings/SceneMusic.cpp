/*
 * Sets the music volume and plays one track, looked up by name in the catalogue.
 */
#include <screens/settings/SceneMusic.h>

#include <engine/core/Log.h>

#include <exception>

namespace doorzone {

SceneMusic::SceneMusic(RimoUtils::IRimoAudio& audio, RimoUtils::IAudioBase& catalogue, std::string track)
    : _audio(audio), _catalogue(catalogue), _track(std::move(track)) {}

void SceneMusic::Play() {
    // A standard exception from the lookup or playback is logged and goes no further, so the
    // caller carries on without music.
    try {
        _audio.SetMusicVolume(kVolume);
        _audio.PlayMusic(_catalogue.Get(_track));
    } catch (const std::exception& e) {
        engine::core::Log().error("[SceneMusic] {}", e.what());
    }
}

}  // namespace doorzone
