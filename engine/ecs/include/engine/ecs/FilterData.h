#pragma once

#include <engine/ecs/Assert.h>
#include <engine/ecs/Entity.h>
#include <engine/ecs/Pool.h>

#include <array>
#include <cstdint>
#include <vector>

namespace engine::ecs::detail {

inline constexpr uint32_t kMaxIncluded = 3;
inline constexpr uint32_t kMaxExcluded = 2;

// Type-erased state of one filter, shared by every typed handle with the same include/exclude sets.
// Keeps a dense entity list in entry order plus, per included type that filters do not ignore, the
// component slot of each listed entity. While locked, entries and departures are queued and applied in
// order when the last lock is released.
class FilterData {
  public:
    FilterData(const uint32_t* includeTypes, uint32_t includeCount, const uint32_t* excludeTypes,
               uint32_t excludeCount, PoolBase* const* includePools, PoolBase* const* excludePools);
    FilterData(const FilterData&) = delete;
    FilterData& operator=(const FilterData&) = delete;

    bool SameSets(const uint32_t* includeTypes, uint32_t includeCount, const uint32_t* excludeTypes,
                  uint32_t excludeCount) const;

    // Whether the entity passes every include and exclude test, not counting the given type.
    bool MatchesIgnoring(uint32_t entityId, uint32_t skippedType) const {
        for (uint32_t k = 0; k < _includeCount; ++k) {
            if (_includeTypes[k] != skippedType && !_includePools[k]->Contains(entityId)) {
                return false;
            }
        }
        for (uint32_t k = 0; k < _excludeCount; ++k) {
            if (_excludeTypes[k] != skippedType && _excludePools[k]->Contains(entityId)) {
                return false;
            }
        }
        return true;
    }

    void OnEnter(Entity entity) {
        if (_lockCount != 0) {
            _pending.push_back({entity, true});
        } else {
            Enter(entity);
        }
    }
    void OnLeave(Entity entity) {
        if (_lockCount != 0) {
            _pending.push_back({entity, false});
        } else {
            Leave(entity);
        }
    }

    void Lock() { ++_lockCount; }
    void Unlock() {
        ENGINE_ECS_ASSERT(_lockCount > 0, "filter unlocked more often than locked");
        if (_lockCount > 0 && --_lockCount == 0 && !_pending.empty()) {
            ApplyPending();
        }
    }
    uint32_t LockCount() const { return _lockCount; }

    uint32_t Count() const { return static_cast<uint32_t>(_entities.size()); }
    Entity EntityAt(uint32_t i) const { return _entities[i]; }
    const uint32_t* SlotsOf(uint32_t column) const { return _slots[column].data(); }
    // Column of the included type at a position of the sorted include list, or kNoIndex when ignored.
    uint32_t ColumnOf(uint32_t includePosition) const { return _columnOf[includePosition]; }
    uint32_t IncludeCount() const { return _includeCount; }
    uint32_t IncludeType(uint32_t k) const { return _includeTypes[k]; }
    PoolBase* IncludePool(uint32_t k) const { return _includePools[k]; }

    // Lists an entity that matched before the filter existed.
    void EnterInitial(Entity entity) { Enter(entity); }

  private:
    struct Pending {
        Entity entity;
        bool enter;
    };

    void Enter(Entity entity);
    void Leave(Entity entity);
    void ApplyPending();

    std::array<uint32_t, kMaxIncluded> _includeTypes{};
    std::array<uint32_t, kMaxExcluded> _excludeTypes{};
    std::array<PoolBase*, kMaxIncluded> _includePools{};
    std::array<PoolBase*, kMaxExcluded> _excludePools{};
    std::array<uint32_t, kMaxIncluded> _columnOf{};
    uint32_t _includeCount;
    uint32_t _excludeCount;
    uint32_t _columnCount = 0;
    uint32_t _lockCount = 0;

    std::vector<Entity> _entities;
    std::array<std::vector<uint32_t>, kMaxIncluded> _slots;
    std::vector<uint32_t> _positions;  // entity id -> position in _entities
    std::vector<Pending> _pending;
};

}  // namespace engine::ecs::detail
