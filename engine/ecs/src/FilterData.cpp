/*
 * Stores which entities match one set of included and excluded component types. The entity list is
 * dense, and _positions maps an entity id back to its place there, with kNoIndex for ids not
 * listed. Changes queued in _pending are replayed in order by ApplyPending once the filter is
 * unlocked.
 */
#include <engine/ecs/FilterData.h>

#include <algorithm>

namespace engine::ecs::detail {

FilterData::FilterData(const uint32_t* includeTypes, uint32_t includeCount, const uint32_t* excludeTypes,
                       uint32_t excludeCount, PoolBase* const* includePools, PoolBase* const* excludePools,
                       uint32_t entityCapacity)
    : _includeCount(includeCount), _excludeCount(excludeCount), _positions(entityCapacity, kNoIndex) {
    // Pools ignored in filters still count for matching but get no slot column. With included
    // pools A, B (ignored) and C, _columnOf becomes 0, kNoIndex, 1 and _columnCount ends at 2.
    for (uint32_t k = 0; k < includeCount; ++k) {
        _includeTypes[k] = includeTypes[k];
        _includePools[k] = includePools[k];
        if (includePools[k]->IgnoredInFilters()) {
            _columnOf[k] = kNoIndex;
        } else {
            _columnPools[_columnCount] = includePools[k];
            _columnOf[k] = _columnCount++;
        }
    }
    for (uint32_t k = 0; k < excludeCount; ++k) {
        _excludeTypes[k] = excludeTypes[k];
        _excludePools[k] = excludePools[k];
    }
    // Room from the start: an event's filter first fills in the frame of the first event.
    Grow();
    _pending.reserve(16);
}

bool FilterData::SameSets(const uint32_t* includeTypes, uint32_t includeCount, const uint32_t* excludeTypes,
                          uint32_t excludeCount) const {
    // Comparing the counts first keeps std::equal inside the stored types. The comparison depends
    // on order, so callers pass sorted types.
    return includeCount == _includeCount && excludeCount == _excludeCount &&
           std::equal(includeTypes, includeTypes + includeCount, _includeTypes.begin()) &&
           std::equal(excludeTypes, excludeTypes + excludeCount, _excludeTypes.begin());
}

void FilterData::Grow() {
    _capacity = std::max<uint32_t>(64, _capacity * 2);
    _entities.resize(_capacity);
    // Columns grow with the entity list so that one index fits both.
    for (uint32_t c = 0; c < _columnCount; ++c) {
        _slots[c].resize(_capacity);
    }
}

void FilterData::Clear() {
    ENGINE_ECS_ASSERT(_lockCount == 0, "a locked filter is cleared");
    // Resets just the listed ids, so the cost follows _count rather than the entity capacity; this
    // has to happen before _count drops to zero.
    for (uint32_t i = 0; i < _count; ++i) {
        _positions[_entities[i].GetId()] = kNoIndex;
    }
    _count = 0;
    ++_version;
}

void FilterData::ApplyPending() {
    // Index loop: applying never queues (the filter is unlocked), but stay safe against growth.
    for (size_t i = 0; i < _pending.size(); ++i) {
        const Pending change = _pending[i];
        if (change.enter) {
            Enter(change.entity);
        } else {
            Leave(change.entity);
        }
    }
    _pending.clear();
}

}  // namespace engine::ecs::detail
