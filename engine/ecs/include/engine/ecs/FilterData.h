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
            _pending.push_back({entity, true});
        } else {
            Enter(entity);
        }
    }
    ENGINE_ECS_HOT void OnLeave(Entity entity) {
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
    // True when membership depends on this one type alone, so removing it from every entity empties
    // the filter.
    bool IsOnlyType(uint32_t type) const {
        return _includeCount == 1 && _excludeCount == 0 && _includeTypes[0] == type;
    }
    // Empties an unlocked filter at once.
    void Clear();

  private:
    struct Pending {
        Entity entity;
        bool enter;
    };

    ENGINE_ECS_HOT void Enter(Entity entity) {
        const uint32_t id = entity.GetId();
        if (id >= _positions.size()) [[unlikely]] {
            GrowPositions(id);
        }
        uint32_t& position = _positions[id];
        ENGINE_ECS_ASSERT(position == kNoIndex, "entity entered a filter it is already in");
        if (position != kNoIndex) [[unlikely]] {
            return;
        }
        position = static_cast<uint32_t>(_entities.size());
        _entities.push_back(entity);
        for (uint32_t c = 0; c < _columnCount; ++c) {
            // A queued entry whose component went away meanwhile gets kNoIndex; its queued departure
            // follows before anyone can read it.
            _slots[c].push_back(_columnPools[c]->SlotOf(id));
        }
    }
    ENGINE_ECS_HOT void Leave(Entity entity) {
        const uint32_t id = entity.GetId();
        const uint32_t position = id < _positions.size() ? _positions[id] : kNoIndex;
        ENGINE_ECS_ASSERT(position != kNoIndex, "entity left a filter it is not in");
        if (position == kNoIndex) [[unlikely]] {
            return;
        }
        const size_t last = _entities.size() - 1;
        const Entity moved = _entities[last];
        _entities[position] = moved;
        _positions[moved.GetId()] = position;
        _positions[id] = kNoIndex;
        _entities.pop_back();
        for (uint32_t c = 0; c < _columnCount; ++c) {
            _slots[c][position] = _slots[c][last];
            _slots[c].pop_back();
        }
    }
    void GrowPositions(uint32_t id);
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

    std::vector<Entity> _entities;
    std::array<std::vector<uint32_t>, kMaxIncluded> _slots;
    std::vector<uint32_t> _positions;  // entity id -> position in _entities
    std::vector<Pending> _pending;
};

}  // namespace engine::ecs::detail
