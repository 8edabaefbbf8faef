#pragma once

#include <cstdint>

namespace engine::ecs {

class World;

// Handle of an entity: 32-bit id, 16-bit generation and the owning world's id. Cheap to copy.
// A handle goes stale when its entity is destroyed (the id is recycled with a new generation) or its
// world is destroyed. The default-constructed handle is the null entity, which has no world.
class Entity {
  public:
    constexpr Entity() = default;

    // True for the null entity only (a stale handle is not null).
    constexpr bool IsNull() const { return (_stamp >> 16) == 0; }
    uint32_t GetId() const { return _id; }
    uint16_t GetGen() const { return static_cast<uint16_t>(_stamp); }
    uint16_t GetWorldId() const { return static_cast<uint16_t>(_stamp >> 16); }

    // The owning world, or nullptr for the null entity and for a handle whose world was destroyed.
    World* GetWorld() const;
    // True while the entity exists in a live world; never asserts.
    bool IsAlive() const;

    // Shortcuts for the owning world's operations of the same name (see World). On a null or stale
    // handle: debug assertion; in release Has is false, Del and Destroy do nothing, Get throws.
    template <class T>
    T& Get() const;
    template <class T>
    bool Has() const;
    template <class T>
    void Del() const;
    void Destroy() const;

    friend constexpr bool operator==(Entity, Entity) = default;

  private:
    friend class World;
    constexpr Entity(uint32_t id, uint32_t stamp) : _id(id), _stamp(stamp) {}

    uint32_t _id = 0;
    uint32_t _stamp = 0;  // generation in the low half, world id in the high half: one compare checks both
};

inline constexpr Entity kNullEntity{};

}  // namespace engine::ecs
