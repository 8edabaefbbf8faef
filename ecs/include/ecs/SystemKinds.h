#pragma once

#include <engine/ecs/System.h>

namespace doorzone {

// Runs every frame in the bootstrap's system group; every reactive system is one.
class IEcsUpdateSystem : public engine::ecs::IRunSystem {};
// Declared for late-frame systems; nothing implements it and the bootstrap does not collect it.
class IEcsLateSystem : public engine::ecs::IRunSystem {};
// Declared for fixed-step systems; nothing implements it and the bootstrap does not collect it.
class IEcsFixedSystem : public engine::ecs::IRunSystem {};

}  // namespace doorzone
