/*
 * Wires the game scene into the dependency container. The two scene objects are bound first, then
 * the ECS world, then the systems in their run order, and the bootstrap last.
 */
#include <ecs/game/systems/EcsInstaller.h>

#include <ecs/EcsBindings.h>
#include <ecs/game/level/CleanUpSystem.h>
#include <ecs/game/level/GameInitializeSystem.h>
#include <ecs/game/level/GetPointFromScene.h>
#include <ecs/game/level/InstantiateSystem.h>
#include <ecs/game/level/IsAvailableSetViewSystem.h>
#include <ecs/game/level/PlayerConfigSettings.h>
#include <ecs/game/level/PositionRotationTranslateSystem.h>
#include <ecs/game/systems/AddMoneySystem.h>
#include <ecs/game/systems/CrushSystem.h>
#include <ecs/game/systems/EducationSystem.h>
#include <ecs/game/systems/FinishSystem.h>
#include <ecs/game/systems/GamePauseSystem.h>
#include <ecs/game/systems/GameStageSystem.h>
#include <ecs/game/systems/GameTimerSystem.h>
#include <ecs/game/systems/HitSystem.h>
#include <ecs/game/systems/MoveForwardSystem.h>
#include <ecs/game/systems/MoveScooterSystem.h>
#include <ecs/game/systems/MoveSideSystem.h>
#include <ecs/game/systems/RampSystem.h>
#include <ecs/game/systems/SpeedUpSystem.h>
#include <ecs/game/systems/SpringboardSystem.h>
#include <ecs/game/systems/StartGameSystem.h>
#include <ecs/game/systems/ZebraSystem.h>
#include <persistence/SaveGameSystem.h>

#include <engine/di/DiContainer.h>

#include <stdexcept>

namespace doorzone {

void EcsInstaller::InstallBindings() {
    // Both pointers are dereferenced just below, so a scene that was set up incompletely stops
    // here with a readable message.
    if (_getPointFromScene == nullptr || _playerConfigSettings == nullptr) {
        throw std::logic_error(
            "[EcsInstaller] The scene's GetPointFromScene and PlayerConfigSettings must be set");
    }
    Container().BindInstance(*_getPointFromScene);
    Container().BindInstance(*_playerConfigSettings);
    EcsBindings::BindWorld(Container());
    BindSystems();
    EcsBindings::BindBootstrap(Container());
}

// Position in this list decides which state a system sees. MoveForwardSystem comes before
// SpeedUpSystem, so the speed added by a press is clamped and used on the next pass.
// GamePauseSystem and StartGameSystem read the requested stage before GameStageSystem copies it to
// GameStageComponent, so readers of that component placed earlier in the list see the new stage
// one pass later. A new system has to be placed with this in mind.
void EcsInstaller::BindSystems() {
    // The run order of the game; kEcsSchedule lists the same names.
    EcsBindings::BindSystems<
        IsAvailableSetViewSystem, GameInitializeSystem, InstantiateSystem, GameTimerSystem,
        PositionRotationTranslateSystem, MoveForwardSystem, EducationSystem, MoveSideSystem, SpeedUpSystem,
        AddMoneySystem, CrushSystem, HitSystem, RampSystem, SpringboardSystem, MoveScooterSystem, ZebraSystem,
        FinishSystem, GamePauseSystem, StartGameSystem, SaveGameSystem, GameStageSystem, CleanUpSystem>(
        Container());
}

}  // namespace doorzone
