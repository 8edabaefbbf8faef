#pragma once

#include <array>
#include <cstdint>
#include <string_view>

namespace doorzone {

// What the bootstrap does with a bound system: initialise it once, run it every frame, or both.
enum class ESystemKind : std::uint8_t {
    Init = 1,
    Update = 2,
    InitAndUpdate = Init | Update,
};

struct ScheduledSystem {
    std::string_view name;
    ESystemKind kind;
};

// The game scene's systems in binding order. The bootstrap builds its group from the init systems in this
// order followed by the update systems in this order, so a system of both kinds is held twice; many rules
// of the game depend on this order (events added by a system are seen later in the same run only by
// systems after it).
inline constexpr std::array<ScheduledSystem, 22> kEcsSchedule{{
    {"IsAvailableSetViewSystem", ESystemKind::Update},
    {"GameInitializeSystem", ESystemKind::Init},
    {"InstantiateSystem", ESystemKind::Update},
    {"GameTimerSystem", ESystemKind::InitAndUpdate},
    {"PositionRotationTranslateSystem", ESystemKind::Update},
    {"MoveForwardSystem", ESystemKind::Update},
    {"EducationSystem", ESystemKind::Update},
    {"MoveSideSystem", ESystemKind::Update},
    {"SpeedUpSystem", ESystemKind::Update},
    {"AddMoneySystem", ESystemKind::Update},
    {"CrushSystem", ESystemKind::Update},
    {"HitSystem", ESystemKind::Update},
    {"RampSystem", ESystemKind::Update},
    {"SpringboardSystem", ESystemKind::Update},
    {"MoveScooterSystem", ESystemKind::Update},
    {"ZebraSystem", ESystemKind::Update},
    {"FinishSystem", ESystemKind::Update},
    {"GamePauseSystem", ESystemKind::Update},
    {"StartGameSystem", ESystemKind::Update},
    {"SaveGameSystem", ESystemKind::Update},
    {"GameStageSystem", ESystemKind::Update},
    {"CleanUpSystem", ESystemKind::Update},
}};

constexpr bool HasKind(ESystemKind kind, ESystemKind wanted) {
    return (static_cast<std::uint8_t>(kind) & static_cast<std::uint8_t>(wanted)) != 0;
}

}  // namespace doorzone
