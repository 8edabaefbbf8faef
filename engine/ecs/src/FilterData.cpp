#include <engine/ecs/FilterData.h>

#include <algorithm>

namespace engine::ecs::detail {

FilterData::FilterData(const uint32_t* includeTypes, uint32_t includeCount, const uint32_t* excludeTypes,
                       uint32_t excludeCount, PoolBase* const* includePools, PoolBase* const* excludePools)
    : _includeCount(includeCount), _excludeCount(excludeCount) {
    for (uint32_t k = 0; k < includeCount; ++k) {
        _includeTypes[k] = includeTypes[k];
        _includePools[k] = includePools[k];
        _columnOf[k] = includePools[k]->IgnoredInFilters() ? kNoIndex : _columnCount++;
    }
    for (uint32_t k = 0; k < excludeCount; ++k) {
        _excludeTypes[k] = excludeTypes[k];
        _excludePools[k] = excludePools[k];
    }
}

bool FilterData::SameSets(const uint32_t* includeTypes, uint32_t includeCount, const uint32_t* excludeTypes,
                          uint32_t excludeCount) const {
    return includeCount == _includeCount && excludeCount == _excludeCount &&
           std::equal(includeTypes, includeTypes + includeCount, _includeTypes.begin()) &&
           std::equal(excludeTypes, excludeTypes + excludeCount, _excludeTypes.begin());
}

void FilterData::Enter(Entity entity) {
    const uint32_t id = entity.GetId();
    if (id >= _positions.size()) {
        _positions.resize(std::max<size_t>({static_cast<size_t>(id) + 1, _positions.size() * 2, 64}),
                          kNoIndex);
    }
    ENGINE_ECS_ASSERT(_positions[id] == kNoIndex, "entity entered a filter it is already in");
    if (_positions[id] != kNoIndex) {
        return;
    }
    _positions[id] = static_cast<uint32_t>(_entities.size());
    _entities.push_back(entity);
    for (uint32_t k = 0; k < _includeCount; ++k) {
        if (_columnOf[k] != kNoIndex) {
            // A queued entry whose component went away meanwhile gets kNoIndex; its queued departure
            // follows before anyone can read it.
            _slots[_columnOf[k]].push_back(_includePools[k]->SlotOf(id));
        }
    }
}

void FilterData::Leave(Entity entity) {
    const uint32_t id = entity.GetId();
    const uint32_t position = id < _positions.size() ? _positions[id] : kNoIndex;
    ENGINE_ECS_ASSERT(position != kNoIndex, "entity left a filter it is not in");
    if (position == kNoIndex) {
        return;
    }
    const uint32_t last = static_cast<uint32_t>(_entities.size()) - 1;
    if (position != last) {
        const Entity moved = _entities[last];
        _entities[position] = moved;
        _positions[moved.GetId()] = position;
        for (uint32_t c = 0; c < _columnCount; ++c) {
            _slots[c][position] = _slots[c][last];
        }
    }
    _entities.pop_back();
    for (uint32_t c = 0; c < _columnCount; ++c) {
        _slots[c].pop_back();
    }
    _positions[id] = kNoIndex;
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
