#pragma once

#include <engine/ecs/Assert.h>
#include <engine/ecs/ComponentType.h>
#include <engine/ecs/Entity.h>
#include <engine/ecs/FilterData.h>
#include <engine/ecs/Pool.h>
#include <engine/ecs/System.h>

#include <array>
#include <cstddef>
#include <cstdint>
#include <tuple>
#include <type_traits>
#include <utility>

namespace engine::ecs {

// Lists of included and excluded component types of a filter.
template <class... T>
struct Inc {};
template <class... T>
struct Exc {};

namespace detail {
template <class... T>
inline constexpr bool kDistinct = true;
template <class T, class... Rest>
inline constexpr bool kDistinct<T, Rest...> = (!std::is_same_v<T, Rest> && ...) && kDistinct<Rest...>;
}  // namespace detail

// Keeps a filter locked for its lifetime: entities entering or leaving meanwhile are applied when the
// last lock of the filter ends.
class FilterLock {
  public:
    FilterLock() = default;
    explicit FilterLock(detail::FilterData* data) : _data(data) {
        if (_data != nullptr) {
            _data->Lock();
        }
    }
    FilterLock(FilterLock&& other) noexcept : _data(std::exchange(other._data, nullptr)) {}
    FilterLock& operator=(FilterLock&& other) noexcept {
        if (this != &other) {
            Release();
            _data = std::exchange(other._data, nullptr);
        }
        return *this;
    }
    ~FilterLock() { Release(); }

    // Ends the lock early.
    void Release() {
        if (_data != nullptr) {
            std::exchange(_data, nullptr)->Unlock();
        }
    }

  private:
    detail::FilterData* _data = nullptr;
};

template <class IncT, class ExcT = Exc<>>
class Filter;

// A live query: the entities having every included type and none of the excluded ones, in entry order
// (a leaving entity's place is taken by the last one). Obtained from World::GetFilter, or declared as a
// field of a system as `Filter<Inc<A, B>, Exc<C>> _name{*this};`, which the system group fills.
// A handle is cheap to copy; every handle of the same sets shares one filter of the world.
//
// Walk with `for (uint32_t i : filter)`: the filter stays locked until the loop ends (also by break,
// return or exception), so positions stay valid. A component removed during a walk must not be read
// through the filter afterwards in that walk (debug assertion); read it through the entity.
template <class... I, class... E>
class Filter<Inc<I...>, Exc<E...>> {
    static_assert(sizeof...(I) >= 1 && sizeof...(I) <= detail::kMaxIncluded,
                  "a filter includes 1 to 3 types");
    static_assert(sizeof...(E) <= detail::kMaxExcluded, "a filter excludes at most 2 types");
    static_assert(detail::kDistinct<I..., E...>, "a type appears twice in a filter");
    static_assert((Component<I> && ...) && (Component<E> && ...), "filter types must be components");

  public:
    template <size_t K>
    using Included = std::tuple_element_t<K, std::tuple<I...>>;

    // An empty, unfilled filter: lists nothing.
    Filter() = default;
    // A system's filter field, filled by the system group when it initialises.
    explicit Filter(System& owner);

    // False until the filter is filled.
    bool IsValid() const { return _data != nullptr; }
    uint32_t GetEntitiesCount() const { return _data != nullptr ? _data->Count() : 0; }
    bool IsEmpty() const { return GetEntitiesCount() == 0; }

    // The handle stored when the entity entered; stale if the entity was destroyed during the walk.
    Entity GetEntity(uint32_t i) const {
        ENGINE_ECS_ASSERT(i < GetEntitiesCount(), "filter position out of range");
        return _data->EntityAt(i);
    }

    // The K-th included component (in declaration order) of the i-th entity.
    template <size_t K>
    Included<K>& Get(uint32_t i) const {
        static_assert(!kIgnoreInFilter<Included<K>>,
                      "this component is ignored by filters: read it through the entity");
        ENGINE_ECS_ASSERT(i < GetEntitiesCount(), "filter position out of range");
        auto* pool = std::get<K>(_pools);
        const uint32_t slot = _data->SlotsOf(_columns[K])[i];
        ENGINE_ECS_ASSERT(pool->OwnerOf(slot) == _data->EntityAt(i).GetId(),
                          "component read through a filter after it was removed during the walk");
        return pool->At(slot);
    }
    // The K-th included component of every listed entity by position, with the filter's lookups done once,
    // for walks whose reads the compiler should keep out of the loop. Valid while the filter stays locked.
    template <size_t K>
    class Column {
      public:
        Included<K>& operator[](uint32_t i) const { return _pool->At(_slots[i]); }

      private:
        friend class Filter;
        Column(detail::Pool<Included<K>>* pool, const uint32_t* slots) : _pool(pool), _slots(slots) {}
        detail::Pool<Included<K>>* _pool;
        const uint32_t* _slots;
    };
    template <size_t K>
    Column<K> GetColumn() const {
        static_assert(!kIgnoreInFilter<Included<K>>,
                      "this component is ignored by filters: read it through the entity");
        ENGINE_ECS_ASSERT(_data != nullptr && _data->LockCount() > 0,
                          "a column is read from a locked filter");
        return Column<K>(std::get<K>(_pools), _data->SlotsOf(_columns[K]));
    }
    // The listed entities by position (what GetEntity returns); valid while the filter stays locked.
    const Entity* Entities() const { return _data != nullptr ? _data->Entities() : nullptr; }

    // Grows with every entry and departure: the same version lists the same entities at the same positions.
    uint64_t GetVersion() const { return _data != nullptr ? _data->Version() : 0; }
    // Calls fn(bytes, size) over the stored items of the K-th included type: its whole pool (other entities'
    // components too), page by page. A cache compares them with a copy to learn that nothing was written.
    template <size_t K, class Fn>
    void VisitStoredBytes(Fn&& fn) const {
        if (auto* pool = std::get<K>(_pools)) {
            pool->VisitBytes(fn);
        }
    }

    Included<0>& Get1(uint32_t i) const { return Get<0>(i); }
    auto& Get2(uint32_t i) const requires(sizeof...(I) >= 2) { return Get<1>(i); }
    auto& Get3(uint32_t i) const requires(sizeof...(I) >= 3) { return Get<2>(i); }

    // Locks the filter until the returned guard ends.
    [[nodiscard]] FilterLock Lock() const { return FilterLock(_data); }

    class Sentinel {};
    // Walks positions 0 .. n-1, n taken when the walk starts; holds the lock. Move-only.
    class Iterator {
      public:
        explicit Iterator(detail::FilterData* data)
            : _lock(data), _count(data != nullptr ? data->Count() : 0) {}
        uint32_t operator*() const { return _position; }
        Iterator& operator++() {
            ++_position;
            return *this;
        }
        bool operator==(Sentinel) const { return _position >= _count; }

      private:
        FilterLock _lock;
        uint32_t _position = 0;
        uint32_t _count;
    };
    Iterator begin() const { return Iterator(_data); }
    Sentinel end() const { return {}; }

  private:
    friend class World;
    explicit Filter(detail::FilterData& data, detail::Pool<I>&... pools) : _data(&data), _pools(&pools...) {
        uint32_t k = 0;
        ((_columns[k++] = ColumnFor(data, ComponentTypeIndex<I>())), ...);
    }
    static uint32_t ColumnFor(const detail::FilterData& data, uint32_t type) {
        for (uint32_t p = 0; p < data.IncludeCount(); ++p) {
            if (data.IncludeType(p) == type) {
                return data.ColumnOf(p);
            }
        }
        return kNoIndex;
    }
    static void Fill(void* self, World& world);

    detail::FilterData* _data = nullptr;
    std::tuple<detail::Pool<I>*...> _pools{};
    std::array<uint32_t, sizeof...(I)> _columns{};
};

}  // namespace engine::ecs

#include <engine/ecs/World.h>
