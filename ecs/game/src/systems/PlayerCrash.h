#pragma once

#include <ecs/game/systems/CrashCamera.h>

#include <engine/core/Transform.h>
#include <engine/di/SignalBus.h>
#include <engine/ecs/World.h>

namespace doorzone {

class PlayerView;

// The camera that follows the rider (a child of the player's object), or null.
engine::core::Transform* ChildCamera(const PlayerView& view);

// The crash of the player shared by doors and scooters: stop, speed 0 (published), ragdoll, the camera
// pull-back and then the fail window. The camera keeps the thrown rider and `hazard` (the door or the
// scooter, when known) in frame while it pulls back.
void CrashPlayer(engine::ecs::World& world, engine::ecs::Entity player, PlayerView* view,
                 engine::di::SignalBus& bus, const engine::core::Transform* hazard = nullptr);

}  // namespace doorzone
