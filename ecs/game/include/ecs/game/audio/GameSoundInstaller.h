#pragma once

#include <engine/di/DiContainer.h>

namespace doorzone {

// Binds the level's GameSoundPlayer (eager) into the game scene's container, which must already hold the
// audio service (project context) and the Local window signals.
void InstallGameSounds(engine::di::DiContainer& container);

}  // namespace doorzone
