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
               uint32_t excludeCount, PoolBase* const* includePools, PoolBase* const* excludePools,
               uint32_t entityCapacity);
    FilterData(const FilterData&) = delete;
    FilterData& operator=(const FilterData&) = delete;

    bool SameSets(const uint32_t* includeTypes, uint32_t includeCount, const uint32_t* excludeTypes,
                  uint32_t excludeCount) const;

    // Whether the entity passes every include and exclude test, not counting the given type.
    ENGINE_ECS_HOT bool MatchesIgnoring(uint32_t entityId, uint32_t skippedType) const {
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

    ENGINE_ECS_HOT void OnEnter(Entity entity) {
        if (_lockCount != 0) {
            Defer(entity, true);
        } else {
            Enter(entity);
        }
    }
    ENGINE_ECS_HOT void OnLeave(Entity entity) {
        if (_lockCount != 0) {
            Defer(entity, false);
        } else {
            Leave(entity);
        }
    }

    // Entry into a filter of one included type and no excluded ones, whose component has this slot.
    ENGINE_ECS_HOT void OnEnterSole(Entity entity, uint32_t slot) {
        if (_lockCount != 0) {
            Defer(entity, true);
            return;
        }
        const uint32_t id = entity.GetId();
        ENGINE_ECS_ASSERT(_positions[id] == kNoIndex, "entity entered a filter it is already in");
        if (_count == _capacity) [[unlikely]] {
            Grow();
        }
        _positions[id] = _count;
        _entities[_count] = entity;
        if (_columnCount != 0) {
            _slots[0][_count] = slot;
        }
        ++_count;
        ++_version;
    }

    // Makes entity ids below the capacity valid.
    void ReserveEntities(uint32_t capacity) {
        _positions.reserve(capacity);  // exactly: resize alone may double
        _positions.resize(capacity, kNoIndex);
    }

    void Lock() { ++_lockCount; }
    void Unlock() {
        ENGINE_ECS_ASSERT(_lockCount > 0, "filter unlocked more often than locked");
        if (_lockCount > 0 && --_lockCount == 0 && !_pending.empty()) {
            ApplyPending();
        }
    }
    uint32_t LockCount() const { return _lockCount; }

    uint32_t Count() const { return _count; }
    Entity EntityAt(uint32_t i) const { return _entities[i]; }
    const Entity* Entities() const { return _entities.data(); }
    // Grows with every entry and departure.
    uint64_t Version() const { return _version; }
    const uint32_t* SlotsOf(uint32_t column) const { return _slots[column].data(); }
    // Column of the included type at a position of the sorted include list, or kNoIndex when ignored.
    uint32_t ColumnOf(uint32_t includePosition) const { return _columnOf[includePosition]; }
    uint32_t IncludeCount() const { return _includeCount; }
    uint32_t IncludeType(uint32_t k) const { return _includeTypes[k]; }
    PoolBase* IncludePool(uint32_t k) const { return _includePools[k]; }

    // Lists an entity that matched before the filter existed.
    void EnterInitial(Entity entity) { Enter(entity); }
    // True when membership depends on one included type alone.
    bool IsSole() const { return _includeCount == 1 && _excludeCount == 0; }
    // Empties an unlocked filter at once.
    void Clear();

  private:
    struct Pending {
        Entity entity;
        bool enter;
    };

    ENGINE_ECS_HOT void Enter(Entity entity) {
        const uint32_t id = entity.GetId();
        ENGINE_ECS_ASSERT(_positions[id] == kNoIndex, "entity entered a filter it is already in");
        if (_positions[id] != kNoIndex) [[unlikely]] {
            return;
        }
        if (_count == _capacity) [[unlikely]] {
            Grow();
        }
        _positions[id] = _count;
        _entities[_count] = entity;
        for (uint32_t c = 0; c < _columnCount; ++c) {
            // A queued entry whose component went away meanwhile gets kNoIndex; its queued departure
            // follows before anyone can read it.
            _slots[c][_count] = _columnPools[c]->SlotOf(id);
        }
        ++_count;
        ++_version;
    }
    ENGINE_ECS_HOT void Leave(Entity entity) {
        const uint32_t id = entity.GetId();
        const uint32_t position = _positions[id];
        ENGINE_ECS_ASSERT(position != kNoIndex, "entity left a filter it is not in");
        if (position == kNoIndex) [[unlikely]] {
            return;
        }
        const uint32_t last = --_count;
        const Entity moved = _entities[last];
        _entities[position] = moved;
        _positions[moved.GetId()] = position;
        _positions[id] = kNoIndex;
        for (uint32_t c = 0; c < _columnCount; ++c) {
            _slots[c][position] = _slots[c][last];
        }
        ++_version;
    }
    [[gnu::noinline]] void Grow();
    [[gnu::noinline]] void Defer(Entity entity, bool enter) { _pending.push_back({entity, enter}); }
    void ApplyPending();

    std::array<uint32_t, kMaxIncluded> _includeTypes{};
    std::array<uint32_t, kMaxExcluded> _excludeTypes{};
    std::array<PoolBase*, kMaxIncluded> _includePools{};
    std::array<PoolBase*, kMaxExcluded> _excludePools{};
    std::array<uint32_t, kMaxIncluded> _columnOf{};
    std::array<PoolBase*, kMaxIncluded> _columnPools{};
    uint32_t _includeCount;
    uint32_t _excludeCount;
    uint32_t _columnCount = 0;
    uint32_t _lockCount = 0;
    uint32_t _count = 0;
    uint32_t _capacity = 0;
    uint64_t _version = 0;

    // The listed entities and their slot columns, _count of _capacity entries in use.
    std::vector<Entity> _entities;
    std::array<std::vector<uint32_t>, kMaxIncluded> _slots;
    std::vector<uint32_t> _positions;  // entity id -> position in _entities; as long as the world's ids
    std::vector<Pending> _pending;
};

}  // namespace engine::ecs::detail
