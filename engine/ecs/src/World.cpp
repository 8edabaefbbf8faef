/*
 * Hands out entity ids, recycles them, and keeps component pools and filters in step as components
 * come and go. Each id has a stamp, which tells a current handle from a stale one, and a component
 * count, which sends the id back to the free list when it reaches zero. A filter is built once per
 * pair of type sets, filled from the existing pools, and from then on updated by notifications
 * about single entities. A live world is also listed in a global table by id until Destroy takes
 * it out; after that, creating or reserving entities throws.
 */
#include <engine/ecs/World.h>

#include <algorithm>
#include <array>
#include <atomic>
#include <mutex>
#include <stdexcept>
#include <string>

namespace engine::ecs {

namespace {

// Live worlds by id, so a handle can reach its world and detect that it is gone. Lookups are lock-free;
// registration is rare and serialised.
constexpr size_t kWorldSlots = 65536;
std::array<std::atomic<World*>, kWorldSlots> g_worlds{};
// Guards g_lastWorldId and the writes to g_worlds; FindWorld reads the table without it.
std::mutex g_worldsMutex;
uint32_t g_lastWorldId = 0;
std::atomic<uint64_t> g_nextSerial{1};

uint16_t RegisterWorld(World* world) {
    std::lock_guard lock(g_worldsMutex);
    // Tries each id from 1 to 65535 once and never hands out 0. After 65535 the next id is 65535 %
    // 65535 + 1 = 1.
    for (size_t attempt = 1; attempt < kWorldSlots; ++attempt) {
        // Ids are handed out round-robin so a destroyed world's id is reused as late as possible.
        g_lastWorldId = g_lastWorldId % static_cast<uint32_t>(kWorldSlots - 1) + 1;
        if (g_worlds[g_lastWorldId].load(std::memory_order_relaxed) == nullptr) {
            g_worlds[g_lastWorldId].store(world, std::memory_order_release);
            return static_cast<uint16_t>(g_lastWorldId);
        }
    }
    throw std::length_error("[World] Too many live worlds");
}

void UnregisterWorld(uint16_t id) {
    std::lock_guard lock(g_worldsMutex);
    g_worlds[id].store(nullptr, std::memory_order_release);
}

}  // namespace

// Returns null for an id with no live world. A 16-bit id cannot exceed the 65536 slots, so no
// range check is needed.
World* detail::FindWorld(uint16_t id) {
    return g_worlds[id].load(std::memory_order_acquire);
}

World::World() : _id(RegisterWorld(this)), _serial(g_nextSerial.fetch_add(1, std::memory_order_relaxed)) {
    // Event entities live for a frame: the first one destroyed in a ride should find room for its id.
    _freeIds.reserve(64);
}

World::~World() {
    Destroy();
}

Entity World::NewEntity() {
    CheckUsable();
    uint32_t id;
    // A recycled id keeps the stamp that Recycle advanced, so only a brand-new id gets its stamp
    // and count set here.
    if (!_freeIds.empty()) {
        id = _freeIds.back();
        _freeIds.pop_back();
    } else {
        if (_idCount == _idCapacity) [[unlikely]] {
            GrowIds();
        }
        id = _idCount++;
        // The world id fills the upper 16 bits and the generation, starting at 1, the lower 16:
        // the first stamp in world 3 is 0x00030001.
        _stamps[id] = static_cast<uint32_t>(_id) << 16 | 1u;
        _componentCounts[id] = 0;
    }
    ++_aliveCount;
    return HandleOf(id);
}

void World::GrowIds() {
    // kNoIndex stays unused: it marks "no entity" in pools and filters.
    if (_idCapacity >= kNoIndex - 1) {
        throw std::length_error("[World] Too many entities");
    }
    // Capacity goes 0, 64, 128 and so on up to kNoIndex - 1. Doubling in 64 bits keeps a large
    // capacity from wrapping around before the cap applies.
    ResizeIds(static_cast<uint32_t>(
        std::min<uint64_t>(kNoIndex - 1, std::max<uint64_t>(64, static_cast<uint64_t>(_idCapacity) * 2))));
}

void World::ReserveEntities(uint32_t count) {
    CheckUsable();
    if (count > _idCapacity) {
        // Grows to exactly the requested count, or to the cap if that is lower, without doubling.
        ResizeIds(std::min(count, kNoIndex - 1));
    }
}

void World::ResizeIds(uint32_t capacity) {
    _idCapacity = capacity;
    _stamps.reserve(_idCapacity);
    _stamps.resize(_idCapacity);
    _componentCounts.reserve(_idCapacity);
    _componentCounts.resize(_idCapacity);
    // Pools and filters look entities up by id, so they must cover the new range before any id
    // from it is used.
    for (const auto& pool : _pools) {
        pool->ReserveEntities(_idCapacity);
    }
    for (const auto& filter : _filters) {
        filter->ReserveEntities(_idCapacity);
    }
}

void World::Destroy(Entity entity) {
    const bool alive = IsAlive(entity);
    ENGINE_ECS_ASSERT(alive, "Destroy on a stale entity");
    if (!alive) {
        return;
    }
    const uint32_t id = entity.GetId();
    if (_componentCounts[id] == 0) {
        Recycle(id);
        return;
    }
    // Removing the last component recycles the entity.
    for (const auto& pool : _pools) {
        const uint32_t slot = pool->SlotOf(id);
        if (slot != kNoIndex) {
            // Read before Remove, which changes the count. With three components the count reads
            // 3, 2, 1; on the third the id is already recycled, so the remaining pools are
            // skipped.
            const bool last = _componentCounts[id] == 1;
            Remove(*pool, id, slot);
            if (last) {
                return;
            }
        }
    }
}

// Updates the filters affected by a component that was just added, leaving out the pool's sole
// filter, which is kept apart from these lists. The changed type is ignored in the test, so a hit
// means it alone decides membership. For a filter that includes A and excludes B, adding A lets an
// entity without B enter, while adding B makes an entity with A leave.
void World::NotifyOthersAdded(detail::PoolBase& pool, Entity entity) {
    const uint32_t id = entity.GetId();
    const uint32_t type = pool.TypeIndex();
    for (detail::FilterData* filter : pool.IncludeFilters()) {
        if (filter->MatchesIgnoring(id, type)) {
            filter->OnEnter(entity);
        }
    }
    for (detail::FilterData* filter : pool.ExcludeFilters()) {
        if (filter->MatchesIgnoring(id, type)) {
            filter->OnLeave(entity);
        }
    }
}

// Mirror image of NotifyOthersAdded: losing an included type means leaving, and losing an excluded
// type means entering if everything else matches.
void World::NotifyOthersRemoved(detail::PoolBase& pool, Entity entity) {
    const uint32_t id = entity.GetId();
    const uint32_t type = pool.TypeIndex();
    for (detail::FilterData* filter : pool.IncludeFilters()) {
        if (filter->MatchesIgnoring(id, type)) {
            filter->OnLeave(entity);
        }
    }
    for (detail::FilterData* filter : pool.ExcludeFilters()) {
        if (filter->MatchesIgnoring(id, type)) {
            filter->OnEnter(entity);
        }
    }
}

void World::RemoveAllFrom(detail::PoolBase& pool) {
    const uint32_t type = pool.TypeIndex();
    // The filter of this type alone is emptied at once unless a walk holds it; the others follow entity
    // by entity.
    _scratchFilters.assign(pool.IncludeFilters().begin(), pool.IncludeFilters().end());
    detail::FilterData* sole = pool.SoleFilter();
    if (sole != nullptr && sole->LockCount() == 0) {
        sole->Clear();
    } else if (sole != nullptr) {
        // A locked sole filter cannot be cleared, so it joins the scratch list and gets one
        // OnLeave per entity.
        _scratchFilters.push_back(sole);
    }
    const auto& excludeFilters = pool.ExcludeFilters();
    // With no filter left to tell, only the counts and the recycling remain to be done.
    if (_scratchFilters.empty() && excludeFilters.empty()) {
        pool.Clear([this](uint32_t id) {
            if (--_componentCounts[id] == 0) {
                Recycle(id);
            }
        });
        return;
    }
    pool.Clear([&](uint32_t id) {
        // The handle is taken and the filters are told before Recycle advances the generation;
        // afterwards HandleOf would give a different handle from the one the filters know.
        const Entity entity = HandleOf(id);
        for (detail::FilterData* filter : _scratchFilters) {
            if (filter->MatchesIgnoring(id, type)) {
                filter->OnLeave(entity);
            }
        }
        for (detail::FilterData* filter : excludeFilters) {
            if (filter->MatchesIgnoring(id, type)) {
                filter->OnEnter(entity);
            }
        }
        if (--_componentCounts[id] == 0) {
            Recycle(id);
        }
    });
}

void World::Recycle(uint32_t id) {
    _componentCounts[id] = 0;
    // Advancing the generation makes existing handles to this id stale. The mask stops a carry
    // into the world id: 0x0003FFFF becomes 0x00030000.
    _stamps[id] = (_stamps[id] & 0xFFFF0000u) | ((_stamps[id] + 1) & 0xFFFFu);
    _freeIds.push_back(id);
    --_aliveCount;
}

detail::FilterData& World::AcquireFilter(uint32_t* includeTypes, uint32_t includeCount,
                                         uint32_t* excludeTypes, uint32_t excludeCount) {
    // Sorts the caller's arrays in place, so that types {5, 2} and {2, 5} find the same filter in
    // SameSets.
    std::sort(includeTypes, includeTypes + includeCount);
    std::sort(excludeTypes, excludeTypes + excludeCount);
    for (const auto& filter : _filters) {
        if (filter->SameSets(includeTypes, includeCount, excludeTypes, excludeCount)) {
            return *filter;
        }
    }
    std::array<detail::PoolBase*, detail::kMaxIncluded> includePools{};
    std::array<detail::PoolBase*, detail::kMaxExcluded> excludePools{};
    for (uint32_t k = 0; k < includeCount; ++k) {
        // The pools of included types must exist by now, because the FilterData constructor
        // dereferences them.
        includePools[k] = FindPool(includeTypes[k]);
    }
    for (uint32_t k = 0; k < excludeCount; ++k) {
        excludePools[k] = FindPool(excludeTypes[k]);
    }
    // Pools keep raw pointers to the filter; owning it through a unique_ptr keeps its address
    // fixed while _filters grows.
    auto& filter = *_filters.emplace_back(
        std::make_unique<detail::FilterData>(includeTypes, includeCount, excludeTypes, excludeCount,
                                             includePools.data(), excludePools.data(), _idCapacity));
    // Stored apart from the include list so that RemoveAllFrom can empty it in one go.
    if (filter.IsSole()) {
        includePools[0]->SetSoleFilter(&filter);
    } else {
        for (uint32_t k = 0; k < includeCount; ++k) {
            includePools[k]->AddIncludeFilter(&filter);
        }
    }
    for (uint32_t k = 0; k < excludeCount; ++k) {
        excludePools[k]->AddExcludeFilter(&filter);
    }
    // Entities that already match are listed in the slot order of the smallest included pool.
    const detail::PoolBase* smallest = *std::min_element(
        includePools.begin(), includePools.begin() + includeCount,
        [](const detail::PoolBase* a, const detail::PoolBase* b) { return a->Count() < b->Count(); });
    // Any match has to be in every included pool, so walking one is enough; with pools of 1000 and
    // 10 entities, the second is walked. Slots without an owner are skipped, and passing kNoIndex
    // as the type leaves no type out of the test.
    for (uint32_t slot = 0; slot < smallest->SlotsInUse(); ++slot) {
        const uint32_t owner = smallest->OwnerOf(slot);
        if (owner != kNoIndex && filter.MatchesIgnoring(owner, kNoIndex)) {
            filter.EnterInitial(HandleOf(owner));
        }
    }
    return filter;
}

void World::CheckUsable() const {
    if (_destroyed) {
        throw std::logic_error("[World] The world has been destroyed");
    }
}

void World::ThrowStale(const char* operation, Entity entity) const {
    ENGINE_ECS_ASSERT(false, "GetOrAdd on a stale entity");
    throw std::logic_error(std::string("[World] ") + operation + " on a stale entity (id " +
                           std::to_string(entity.GetId()) + ", generation " +
                           std::to_string(entity.GetGen()) + ", world " +
                           std::to_string(entity.GetWorldId()) + ")");
}

// Safe to call again, as the destructor does after an explicit call: without the early return, a
// second pass could unregister another world that has since taken the id. Filters are released
// before the pools they point to.
void World::Destroy() {
    if (_destroyed) {
        return;
    }
    _destroyed = true;
    UnregisterWorld(_id);
    _filters.clear();
    _pools.clear();
    _poolsByType.clear();
    _poolsByTypeCount = 0;
    _stamps.clear();
    _componentCounts.clear();
    _idCount = 0;
    _idCapacity = 0;
    _freeIds.clear();
    _aliveCount = 0;
}

}  // namespace engine::ecs
