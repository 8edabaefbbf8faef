#pragma once

#include <cstdint>

namespace doorzone {

// Stage of a running level; requested with EcsExtensions::SetStage, applied by GameStageSystem.
enum class EGameStage : std::int32_t {
    Play = 0,
    Pause = 1,
    DayEnd = 2,
};

}  // namespace doorzone
