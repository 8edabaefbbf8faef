#pragma once

#include <ecs/EGameStage.h>
#include <ecs/ILinkable.h>
#include <ecs/Timer.h>
#include <rimoutils/Uid.h>

#include <glm/gtc/quaternion.hpp>
#include <glm/vec3.hpp>

#include <cstdint>
#include <string>

namespace doorzone {

// Current stage; carried by the single game-stage entity.
struct GameStageComponent {
    EGameStage Value = EGameStage::Play;
};

// The scene object bound to the entity. The view outlives the link: clean-up destroys both together and
// a scene's context is disposed before its objects.
struct LinkComponent {
    ILinkable* View = nullptr;
};

// Player: money collected in this level; money pick-up: the amount it gives.
struct MoneyComponent {
    std::int32_t Value = 0;
};

// Read by the level timer, where 0 counts as 1.
struct MultiplierComponent {
    std::int32_t Value = 0;
};

// Uid of the entity's parent.
struct OwnerComponent {
    RimoUtils::Uid Value;
};

// World position; while present the view is placed there every frame.
struct PositionComponent {
    glm::vec3 Value{0.0f};
};

// Template name in the template catalogue.
struct PrefabComponent {
    std::string Value;
};

// World rotation; while present the view is turned to it every frame. Reads as no rotation when absent.
struct RotationComponent {
    glm::quat Value{1.0f, 0.0f, 0.0f, 0.0f};
};

// The object stands on the positive-x side of the road.
struct SideComponent {
    bool Value = false;
};

// Elapsed level time.
struct TimerComponent {
    Timer Value;
};

// Identity that survives a saved snapshot.
struct UIdComponent {
    RimoUtils::Uid Value;

    std::string ToString() const { return Value.ToString(); }
};

// Player: the multiplier of the gate at which the level was finished.
struct XComponent {
    std::int32_t Value = 0;
};

// Marks the player; speed is the forward speed in units per second. Carries data, so filters index it.
struct PlayerComponent {
    float speed = 0.0f;
};

}  // namespace doorzone
