#pragma once

#include <engine/di/Installer.h>

namespace doorzone {

class GetPointFromScene;
class PlayerConfigSettings;

// The game scene's entity installer: binds the scene's anchors and settings objects, the world, the
// systems of GameSchedule in its order (the run order) and the bootstrap that runs them. The template
// catalogue, spawn service, signal bus, vibration, player data and game-state services come from the other
// installers of the scene and project contexts.
class EcsInstaller : public engine::di::MonoInstaller {
  public:
    // Scene references, set where the scene is built.
    GetPointFromScene* _getPointFromScene = nullptr;
    PlayerConfigSettings* _playerConfigSettings = nullptr;

    // Throws std::logic_error when a scene reference is missing.
    void InstallBindings() override;
};

}  // namespace doorzone
