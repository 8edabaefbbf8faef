#pragma once

#include <ecs/Components.h>

#include <engine/ecs/World.h>

namespace doorzone {

using StageFilter = engine::ecs::Filter<engine::ecs::Inc<GameStageComponent>>;

// True when the level's committed stage is Play. Every gameplay system asks this inside its own step; a
// level without a game-stage entity is treated as not playing.
inline bool IsPlayStage(const StageFilter& stages) {
    return !stages.IsEmpty() && stages.Get1(0).Value == EGameStage::Play;
}

}  // namespace doorzone
