#pragma once

#include <engine/ecs/Assert.h>
#include <engine/ecs/ComponentType.h>
#include <engine/ecs/Entity.h>
#include <engine/ecs/Filter.h>
#include <engine/ecs/FilterData.h>
#include <engine/ecs/Pool.h>

#include <cstdint>
#include <memory>
#include <stdexcept>
#include <vector>

namespace engine::ecs {

// A world of entities and their components.
//
//   World world;
//   Entity e = world.NewEntity();
//   world.GetOrAdd<Position>(e).x = 1;        // or e.Get<Position>().x = 1
//   for (uint32_t i : world.GetFilter<Inc<Position>, Exc<Frozen>>()) { ... }
//
// Stale handles (destroyed entity, other or destroyed world, null) are a programmer error: debug
// assertion; in release Has is false, Del and Destroy do nothing and GetOrAdd throws std::logic_error.
// References returned by GetOrAdd stay valid until that component is removed. Single-threaded.
class World {
  public:
    World();
    ~World();
    World(const World&) = delete;
    World& operator=(const World&) = delete;

    // Id of this world in entity handles (never 0, the null entity's).
    uint16_t GetId() const { return _id; }
    // Unique among all worlds of the process and never reused, unlike the id or the address.
    uint64_t Serial() const { return _serial; }
    // True until Destroy.
    bool IsAlive() const { return !_destroyed; }

    // Creates an empty entity; recycles destroyed ids with their next generation.
    Entity NewEntity();
    // Makes room for ids up to `count` in every pool and filter at once: growing by doubling copies every
    // map each time, and may leave up to half of it unused.
    void ReserveEntities(uint32_t count);
    // True while the handle refers to an existing entity of this world; never asserts.
    bool IsAlive(Entity entity) const {
        // Every id below _idCount carries this world's id in its stamp, so a foreign or null handle
        // never matches.
        return entity.GetId() < _idCount && _stamps[entity.GetId()] == entity._stamp;
    }
    // Removes every component, then recycles the entity.
    void Destroy(Entity entity);

    // The entity's T, added default-initialised first when absent.
    template <Component T>
    T& GetOrAdd(Entity entity);
    template <Component T>
    bool Has(Entity entity) const;
    // Removes T (nothing when absent); removing the last component destroys the entity.
    template <Component T>
    void Del(Entity entity);
    // Removes T from every entity that has it (the one-frame remover).
    template <Component T>
    void RemoveAll();
    // Makes T's pool now, with room: a T first added in a riding frame then takes no allocation there.
    template <Component T>
    void Prepare() {
        PoolFor<T>();
    }

    // The filter of these sets, created on first request (listing the entities that already match) and
    // shared afterwards. Include order does not matter for sharing; Get<K> follows the given order.
    template <class IncT, class ExcT = Exc<>>
    Filter<IncT, ExcT> GetFilter() {
        return MakeFilter(static_cast<IncT*>(nullptr), static_cast<ExcT*>(nullptr));
    }

    uint32_t GetEntitiesCount() const { return _aliveCount; }
    uint32_t GetFiltersCount() const { return static_cast<uint32_t>(_filters.size()); }
    template <Component T>
    uint32_t GetComponentsCount() const;

    // Releases every entity, component and filter; every handle goes stale and the world cannot be
    // used afterwards. Filters held by systems dangle: destroy the system group first.
    void Destroy();

  private:
    template <class... I, class... E>
    Filter<Inc<I...>, Exc<E...>> MakeFilter(Inc<I...>*, Exc<E...>*);
    template <Component T>
    detail::Pool<T>& PoolFor();
    template <Component T>
    [[gnu::noinline]] detail::Pool<T>& CachePool();
    // The pool of T, or nullptr while T was never added.
    template <Component T>
    detail::Pool<T>* ExistingPool() const;
    template <Component T>
    [[gnu::noinline]] detail::Pool<T>* CacheExistingPool() const;
    template <Component T>
    detail::Pool<T>& CreatePool();
    detail::PoolBase* FindPool(uint32_t typeIndex) const {
        return typeIndex < _poolsByTypeCount ? _poolsByType[typeIndex] : nullptr;
    }
    Entity HandleOf(uint32_t id) const { return Entity(id, _stamps[id]); }
    [[gnu::noinline]] void GrowIds();
    void ResizeIds(uint32_t capacity);
    template <Component T>
    T& Add(detail::Pool<T>& pool, Entity entity);
    void Remove(detail::PoolBase& pool, uint32_t id, uint32_t slot);
    void NotifyAdded(detail::PoolBase& pool, Entity entity, uint32_t slot);
    void NotifyRemoved(detail::PoolBase& pool, Entity entity);
    [[gnu::noinline]] void NotifyOthersAdded(detail::PoolBase& pool, Entity entity);
    [[gnu::noinline]] void NotifyOthersRemoved(detail::PoolBase& pool, Entity entity);
    void RemoveAllFrom(detail::PoolBase& pool);
    void Recycle(uint32_t id);
    detail::FilterData& AcquireFilter(uint32_t* includeTypes, uint32_t includeCount, uint32_t* excludeTypes,
                                      uint32_t excludeCount);
    void CheckUsable() const;
    [[noreturn]] void ThrowStale(const char* operation, Entity entity) const;

    uint16_t _id;
    uint64_t _serial;  // unique among all worlds of the process, never reused
    bool _destroyed = false;
    uint32_t _aliveCount = 0;
    uint32_t _idCount = 0;     // ids handed out so far
    uint32_t _idCapacity = 0;  // ids every pool and filter has room for
    // By entity id, _idCapacity long: the live handle's generation and world id (the generation is bumped
    // on recycling), and the number of components. Apart, so that lookups touch only the stamps.
    std::vector<uint32_t> _stamps;
    std::vector<uint32_t> _componentCounts;
    std::vector<uint32_t> _freeIds;
    std::vector<std::unique_ptr<detail::PoolBase>> _pools;  // in creation order
    std::vector<detail::PoolBase*> _poolsByType;            // by component type index
    uint32_t _poolsByTypeCount = 0;
    std::vector<std::unique_ptr<detail::FilterData>> _filters;
    std::vector<detail::FilterData*> _scratchFilters;
};

namespace detail {
// The live world with this id, or nullptr.
World* FindWorld(uint16_t id);
}  // namespace detail

namespace detail {
// The pool of T in the world this thread used last, so that repeated calls skip the type lookup.
template <class T>
struct PoolCache {
    uint64_t world = 0;  // the world's serial
    Pool<T>* pool = nullptr;
};
template <class T>
inline thread_local PoolCache<T> t_poolCache{};
}  // namespace detail

template <Component T>
ENGINE_ECS_HOT detail::Pool<T>& World::PoolFor() {
    detail::PoolCache<T>& cache = detail::t_poolCache<T>;
    if (cache.world == _serial) [[likely]] {
        return *cache.pool;
    }
    return CachePool<T>();
}

template <Component T>
detail::Pool<T>& World::CachePool() {
    detail::PoolBase* found = FindPool(ComponentTypeIndex<T>());
    detail::Pool<T>& pool = found != nullptr ? static_cast<detail::Pool<T>&>(*found) : CreatePool<T>();
    detail::t_poolCache<T> = {_serial, &pool};
    return pool;
}

template <Component T>
ENGINE_ECS_HOT detail::Pool<T>* World::ExistingPool() const {
    const detail::PoolCache<T>& cache = detail::t_poolCache<T>;
    if (cache.world == _serial) [[likely]] {
        return cache.pool;
    }
    return CacheExistingPool<T>();
}

template <Component T>
detail::Pool<T>* World::CacheExistingPool() const {
    auto* pool = static_cast<detail::Pool<T>*>(FindPool(ComponentTypeIndex<T>()));
    if (pool != nullptr) {
        detail::t_poolCache<T> = {_serial, pool};
    }
    return pool;
}

template <Component T>
detail::Pool<T>& World::CreatePool() {
    CheckUsable();
    const uint32_t index = ComponentTypeIndex<T>();
    if (index >= _poolsByType.size()) {
        _poolsByType.resize(index + 1, nullptr);
        _poolsByTypeCount = static_cast<uint32_t>(_poolsByType.size());
    }
    auto& pool = static_cast<detail::Pool<T>&>(*_pools.emplace_back(std::make_unique<detail::Pool<T>>()));
    pool.ReserveEntities(_idCapacity);
    pool.ReserveSlots();
    _poolsByType[index] = &pool;
    return pool;
}

template <Component T>
ENGINE_ECS_HOT T& World::GetOrAdd(Entity entity) {
    if (!IsAlive(entity)) [[unlikely]] {
        ThrowStale("GetOrAdd", entity);
    }
    detail::Pool<T>& pool = PoolFor<T>();
    const uint32_t slot = pool.SlotOf(entity.GetId());
    if (slot != kNoIndex) [[likely]] {
        return pool.At(slot);
    }
    return Add(pool, entity);
}

template <Component T>
ENGINE_ECS_HOT T& World::Add(detail::Pool<T>& pool, Entity entity) {
    const uint32_t slot = pool.Add(entity.GetId());
    ++_componentCounts[entity.GetId()];
    if (pool.HasFilters()) {
        NotifyAdded(pool, entity, slot);
    }
    return pool.At(slot);
}

template <Component T>
ENGINE_ECS_HOT bool World::Has(Entity entity) const {
    const bool alive = IsAlive(entity);
    ENGINE_ECS_ASSERT(alive, "Has on a stale entity");
    if (!alive) {
        return false;
    }
    const detail::PoolBase* pool = ExistingPool<T>();
    return pool != nullptr && pool->Contains(entity.GetId());
}

template <Component T>
ENGINE_ECS_HOT void World::Del(Entity entity) {
    const bool alive = IsAlive(entity);
    ENGINE_ECS_ASSERT(alive, "Del on a stale entity");
    if (!alive) {
        return;
    }
    detail::PoolBase* pool = ExistingPool<T>();
    if (pool == nullptr) {
        return;
    }
    const uint32_t slot = pool->SlotOf(entity.GetId());
    if (slot != kNoIndex) {
        Remove(*pool, entity.GetId(), slot);
    }
}

ENGINE_ECS_HOT void World::Remove(detail::PoolBase& pool, uint32_t id, uint32_t slot) {
    if (pool.HasFilters()) {
        NotifyRemoved(pool, HandleOf(id));
    }
    pool.Free(id, slot);
    if (--_componentCounts[id] == 0) {
        Recycle(id);
    }
}

template <Component T>
void World::RemoveAll() {
    detail::PoolBase* pool = FindPool(ComponentTypeIndex<T>());
    if (pool != nullptr && pool->Count() != 0) {
        RemoveAllFrom(*pool);
    }
}

ENGINE_ECS_HOT void World::NotifyAdded(detail::PoolBase& pool, Entity entity, uint32_t slot) {
    if (detail::FilterData* sole = pool.SoleFilter()) {
        sole->OnEnterSole(entity, slot);
    }
    if (pool.HasOtherFilters()) {
        NotifyOthersAdded(pool, entity);
    }
}

ENGINE_ECS_HOT void World::NotifyRemoved(detail::PoolBase& pool, Entity entity) {
    if (detail::FilterData* sole = pool.SoleFilter()) {
        sole->OnLeave(entity);
    }
    if (pool.HasOtherFilters()) {
        NotifyOthersRemoved(pool, entity);
    }
}

template <Component T>
uint32_t World::GetComponentsCount() const {
    const detail::PoolBase* pool = FindPool(ComponentTypeIndex<T>());
    return pool != nullptr ? pool->Count() : 0;
}

template <class... I, class... E>
Filter<Inc<I...>, Exc<E...>> World::MakeFilter(Inc<I...>*, Exc<E...>*) {
    CheckUsable();
    uint32_t include[] = {ComponentTypeIndex<I>()...};
    uint32_t exclude[sizeof...(E) + 1] = {ComponentTypeIndex<E>()...};
    (PoolFor<I>(), ...);
    (PoolFor<E>(), ...);
    detail::FilterData& data = AcquireFilter(include, sizeof...(I), exclude, sizeof...(E));
    return Filter<Inc<I...>, Exc<E...>>(data, PoolFor<I>()...);
}

template <class... I, class... E>
Filter<Inc<I...>, Exc<E...>>::Filter(System& owner) {
    owner.RegisterFilter(this, &Filter::Fill);
}

template <class... I, class... E>
void Filter<Inc<I...>, Exc<E...>>::Fill(void* self, World& world) {
    *static_cast<Filter*>(self) = world.GetFilter<Inc<I...>, Exc<E...>>();
}

inline World* Entity::GetWorld() const {
    return IsNull() ? nullptr : detail::FindWorld(GetWorldId());
}

inline bool Entity::IsAlive() const {
    const World* world = GetWorld();
    return world != nullptr && world->IsAlive(*this);
}

template <class T>
T& Entity::Get() const {
    World* world = GetWorld();
    ENGINE_ECS_ASSERT(world != nullptr, "Get on a null entity or one of a destroyed world");
    if (world == nullptr) {
        throw std::logic_error("[Entity] Get on a null entity or an entity of a destroyed world");
    }
    return world->GetOrAdd<T>(*this);
}

template <class T>
bool Entity::Has() const {
    World* world = GetWorld();
    ENGINE_ECS_ASSERT(world != nullptr, "Has on a null entity or one of a destroyed world");
    return world != nullptr && world->Has<T>(*this);
}

template <class T>
void Entity::Del() const {
    World* world = GetWorld();
    ENGINE_ECS_ASSERT(world != nullptr, "Del on a null entity or one of a destroyed world");
    if (world != nullptr) {
        world->Del<T>(*this);
    }
}

inline void Entity::Destroy() const {
    World* world = GetWorld();
    ENGINE_ECS_ASSERT(world != nullptr, "Destroy on a null entity or one of a destroyed world");
    if (world != nullptr) {
        world->Destroy(*this);
    }
}

}  // namespace engine::ecs
