/*
 * Binds the two scene objects, then the world, the schedule and the bootstrap into the container.
 * Both scene references are checked before the first binding, so a scene with one unset throws
 * std::logic_error before anything is bound here.
 */
#include <ecs/game/systems/EcsInstaller.h>

#include <ecs/EcsBindings.h>
#include <ecs/game/level/GetPointFromScene.h>
#include <ecs/game/level/PlayerConfigSettings.h>
#include <ecs/game/systems/GameSchedule.h>

#include <engine/di/DiContainer.h>

#include <stdexcept>

namespace doorzone {

void EcsInstaller::InstallBindings() {
    if (_getPointFromScene == nullptr || _playerConfigSettings == nullptr) {
        throw std::logic_error(
            "[EcsInstaller] The scene's GetPointFromScene and PlayerConfigSettings must be set");
    }
    Container().BindInstance(*_getPointFromScene);
    Container().BindInstance(*_playerConfigSettings);
    EcsBindings::BindWorld(Container());
    GameSchedule::Bind(Container());
    EcsBindings::BindBootstrap(Container());
}

}  // namespace doorzone
