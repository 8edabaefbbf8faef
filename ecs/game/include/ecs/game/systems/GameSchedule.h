#pragma once

#include <ecs/EcsSchedule.h>
#include <ecs/game/level/CleanUpSystem.h>
#include <ecs/game/level/GameInitializeSystem.h>
#include <ecs/game/level/InstantiateSystem.h>
#include <ecs/game/level/IsAvailableSetViewSystem.h>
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

namespace doorzone {

// The game scene's systems in run order (see EcsSchedule); GameTimerSystem is both an init and an update
// system.
using GameSchedule =
    EcsSchedule<IsAvailableSetViewSystem, GameInitializeSystem, InstantiateSystem, GameTimerSystem,
                PositionRotationTranslateSystem, MoveForwardSystem, EducationSystem, MoveSideSystem,
                SpeedUpSystem, AddMoneySystem, CrushSystem, HitSystem, RampSystem, SpringboardSystem,
                MoveScooterSystem, ZebraSystem, FinishSystem, GamePauseSystem, StartGameSystem,
                SaveGameSystem, GameStageSystem, CleanUpSystem>;

}  // namespace doorzone
