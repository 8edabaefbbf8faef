#pragma once

#include <ecs/Components.h>
#include <ecs/SystemKinds.h>

#include <engine/core/Transform.h>
#include <engine/ecs/World.h>

#include <glm/glm.hpp>
#include <glm/gtc/quaternion.hpp>

#include <cstdint>
#include <unordered_map>
#include <vector>

namespace doorzone {

// Every frame, pins each linked view to its entity's PositionComponent and then RotationComponent (world
// values). The system watches the transforms it pinned: a view whose transform has not changed since (nor
// any ancestor), pinned to the same value, is skipped without being read, since pinning it again would
// compute the same local value and change nothing. A level's thousands of parked objects cost a walk over
// dense arrays.
class PositionRotationTranslateSystem : public IEcsUpdateSystem, public engine::core::TransformWatcher {
  public:
    PositionRotationTranslateSystem() = default;
    ~PositionRotationTranslateSystem();

    void Run() override;

    void TransformChanged(engine::core::Transform& transform) override;
    void TransformDeleted(engine::core::Transform& transform) override;

  private:
    // What the last pins of one entity left behind, by entity id.
    struct Pin {
        engine::ecs::Entity entity;
        const ILinkable* view = nullptr;
        engine::core::Transform* transform = nullptr;
        glm::vec3 position{0.0f};
        glm::quat rotation{1.0f, 0.0f, 0.0f, 0.0f};
        std::uint32_t seen = 0;  // the last run whose walks met the entity
        bool positionValid = false;
        bool rotationValid = false;
    };

    template <class F, class V, class Set>
    void PinAll(F& filter, V Pin::*value, bool Pin::*valid, Set set);
    // Points pin `id` at `transform`, watched by this system when no one else watches it.
    void Bind(std::uint32_t id, engine::ecs::Entity entity, const ILinkable* view,
              engine::core::Transform& transform);
    void Unbind(std::uint32_t id);
    void Invalidate(engine::core::Transform& transform);

    engine::ecs::Filter<engine::ecs::Inc<PositionComponent, LinkComponent>> _positions{*this};
    engine::ecs::Filter<engine::ecs::Inc<RotationComponent, LinkComponent>> _rotations{*this};
    std::vector<Pin> _pins;
    // Watched transforms and the pins that use them.
    std::unordered_multimap<const engine::core::Transform*, std::uint32_t> _users;
    engine::core::Transform* _pinning = nullptr;
    std::uint32_t _run = 0;
};

}  // namespace doorzone
