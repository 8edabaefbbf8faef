#pragma once

#include <ecs/Components.h>
#include <ecs/SystemKinds.h>

#include <engine/core/Transform.h>
#include <engine/ecs/World.h>

#include <glm/glm.hpp>
#include <glm/gtc/quaternion.hpp>

#include <cstddef>
#include <cstdint>
#include <unordered_map>
#include <vector>

namespace doorzone {

// Every frame, pins each linked view to its entity's PositionComponent and then RotationComponent (world
// values). The system watches the transforms it pinned: a view whose transform has not changed since (nor
// any ancestor), pinned to the same value, is skipped without being read, since pinning it again would
// compute the same local value and change nothing. A frame in which no pinned transform changed and the
// filters and their components are as the last walk left them (compared with a copy: a pool is a few
// dozen kilobytes) is skipped whole, so a level's thousands of parked objects cost a memcmp.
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
        bool positionValid = false;
        bool rotationValid = false;
    };

    template <class F, class V, class Set>
    void PinAll(F& filter, V Pin::*value, bool Pin::*valid, Set set);
    // Whether the entity is still in one of the filters.
    static bool StillPinned(engine::ecs::Entity entity);
    // Whether the filters list what they listed at the end of the last walk, with the same stored components.
    bool SameAsLastWalk() const;

    // What the last walk read: the filters' versions and copies of the stored components (the pools
    // whole). A run that finds them unchanged, with no change heard from a pinned transform since, would
    // pin nothing: it is skipped.
    struct Walked {
        std::uint64_t positionsVersion = ~std::uint64_t{0};
        std::uint64_t rotationsVersion = ~std::uint64_t{0};
        std::vector<std::byte> positions;
        std::vector<std::byte> rotations;
        std::vector<std::byte> links;
    };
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
    Walked _lastWalk;
    // A pinned transform changed or went since the last walk began, or a pin is on a transform we do not
    // watch.
    bool _heard = true;
};

}  // namespace doorzone
