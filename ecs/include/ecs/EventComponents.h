#pragma once

#include <ecs/EGameStage.h>

#include <engine/core/GameObject.h>
#include <engine/core/Ref.h>

#include <cstdint>

// Events announce that something happened; the reactive system of each consumes it. Field-less events are
// empty, so filters only test them for presence.
namespace doorzone {

// On a money pick-up's interactable entity; goWith is the object that entered.
struct AddMoneyEventComponent {
    engine::core::Ref<engine::core::GameObject> goWith;
};

// Stage request on the game-stage entity.
struct ChangeStageComponent {
    EGameStage Value = EGameStage::Play;
};

struct CrushEventComponent {};
struct FinishEventComponent {};

// On the player; goWith is the object hit.
struct HitEventComponent {
    engine::core::Ref<engine::core::GameObject> goWith;
};

struct RampEventComponent {
    engine::core::Ref<engine::core::GameObject> goWith;
};

struct SaveGameEventComponent {};

// Never consumed: it stays on the scooter-finish entity.
struct ScooterFinishEventComponent {
    engine::core::Ref<engine::core::GameObject> goWith;
};

struct SpringboardEventComponent {};

// One-frame: on the timer entity when the whole-second count changes.
struct TimerTickEventComponent {
    std::int32_t Second = 0;
};

// On the game-stage entity when a zebra crossing is entered.
struct ZebraEventComponent {
    engine::core::Ref<engine::core::GameObject> goWith;
};

struct ShowGameOverComponent {};

}  // namespace doorzone
