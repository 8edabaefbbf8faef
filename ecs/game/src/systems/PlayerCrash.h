#pragma once

#include <engine/core/Transform.h>
#include <engine/di/SignalBus.h>
#include <engine/ecs/World.h>

namespace doorzone {

class PlayerView;

// Seconds the camera takes to pull back after a crash; the fail window opens when it is done.
inline constexpr float kCrashCameraSeconds = 3.0f;

// The camera that follows the rider (a child of the player's object), or null.
engine::core::Transform* ChildCamera(const PlayerView& view);

// The crash of the player shared by doors and scooters: stop, speed 0 (published), ragdoll, the camera
// pull-back and then the fail window.
void CrashPlayer(engine::ecs::World& world, engine::ecs::Entity player, PlayerView* view,
                 engine::di::SignalBus& bus);

}  // namespace doorzone
