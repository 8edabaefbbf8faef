/*
 * Pauses the game by setting the time scale to zero and later restores the scale it had before.
 */
#include <screens/common/PauseService.h>

#include <engine/core/Time.h>

namespace doorzone {

void PauseService::PauseGame(bool value) {
    // A second pause would otherwise store 0 as the scale to resume with.
    if (value == _paused) {
        return;
    }
    _paused = value;
    if (value) {
        _resumeScale = engine::core::Time::timeScale();
        engine::core::Time::SetTimeScale(0.0f);
    } else {
        engine::core::Time::SetTimeScale(_resumeScale);
    }
}

void PauseService::Dispose() {
    PauseGame(false);
}

}  // namespace doorzone
