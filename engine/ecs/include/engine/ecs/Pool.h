#pragma once

#include <engine/ecs/Assert.h>
#include <engine/ecs/ComponentType.h>

#include <algorithm>
#include <bit>
#include <cstddef>
#include <cstdint>
#include <memory>
#include <type_traits>
#include <vector>

namespace engine::ecs {

inline constexpr uint32_t kNoIndex = 0xFFFFFFFFu;

namespace detail {

class FilterData;

// Storage of one component type in one world. Components live in stable slots (freed slots are reused),
// so filters can keep slot indices and references stay valid until the component is removed.
// The entity -> slot map is a flat array indexed by entity id, kept as long as the world's id range so
// that lookups of ids the world handed out need no bounds check.
class PoolBase {
  public:
    PoolBase(uint32_t typeIndex, bool ignoredInFilters, bool releasesOnFree)
        : _typeIndex(typeIndex), _ignoredInFilters(ignoredInFilters), _releasesOnFree(releasesOnFree) {}
    virtual ~PoolBase() = default;
    PoolBase(const PoolBase&) = delete;
    PoolBase& operator=(const PoolBase&) = delete;

    // Makes ids below the capacity valid arguments of Contains and SlotOf.
    void ReserveEntities(uint32_t capacity) {
        _sparse.reserve(capacity);  // exactly: resize alone may double
        _sparse.resize(capacity, kNoIndex);
    }
    // Room for the first components from the start: event pools fill and empty within a frame and would
    // otherwise allocate in the frame of their first event.
    void ReserveSlots() {
        if (_slotCapacity == 0) {
            GrowSlots(0);
        }
    }
    // The entity id must be below the reserved capacity.
    bool Contains(uint32_t entityId) const { return _sparse[entityId] != kNoIndex; }
    // The entity's slot, or kNoIndex; the entity id must be below the reserved capacity.
    uint32_t SlotOf(uint32_t entityId) const { return _sparse[entityId]; }
    // Entity id owning a slot, or kNoIndex for a free slot.
    uint32_t OwnerOf(uint32_t slot) const { return slot < _used ? _owner[slot] : kNoIndex; }
    // One past the highest slot in use; slots below it may be free.
    uint32_t SlotsInUse() const { return _used; }
    uint32_t Count() const { return _count; }
    uint32_t TypeIndex() const { return _typeIndex; }
    bool IgnoredInFilters() const { return _ignoredInFilters; }
    bool HasFilters() const { return _hasFilters; }
    bool HasOtherFilters() const { return _hasOtherFilters; }

    // The filter that includes this type alone and excludes nothing: its membership is this pool's,
    // so it is updated without a match test. nullptr until requested.
    FilterData* SoleFilter() const { return _soleFilter; }
    // The other filters that include or exclude this type.
    const std::vector<FilterData*>& IncludeFilters() const { return _includeFilters; }
    const std::vector<FilterData*>& ExcludeFilters() const { return _excludeFilters; }
    void SetSoleFilter(FilterData* filter) {
        _soleFilter = filter;
        _hasFilters = true;
    }
    void AddIncludeFilter(FilterData* filter) {
        _includeFilters.push_back(filter);
        _hasFilters = _hasOtherFilters = true;
    }
    void AddExcludeFilter(FilterData* filter) {
        _excludeFilters.push_back(filter);
        _hasFilters = _hasOtherFilters = true;
    }

    // Releases the slot of a component that was present; the item is reset first when its type owns
    // resources, so a removed component frees them at once.
    ENGINE_ECS_HOT void Free(uint32_t entityId, uint32_t slot) {
        if (_releasesOnFree) {
            Release(slot);
        }
        _sparse[entityId] = kNoIndex;
        _owner[slot] = kNoIndex;
        _freeSlots[_freeCount++] = slot;  // sized with the slots, so it never overflows
        --_count;
    }

    // Empties the pool in slot order, calling beforeUnmap(entityId) for each component while it is still
    // mapped. The callback must not add to or remove from this pool.
    template <class Fn>
    void Clear(Fn&& beforeUnmap) {
        uint32_t* const owner = _owner.data();
        uint32_t* const sparse = _sparse.data();
        const uint32_t used = _used;
        for (uint32_t slot = 0; slot < used; ++slot) {
            const uint32_t id = owner[slot];
            if (id == kNoIndex) {
                continue;
            }
            beforeUnmap(id);
            if (_releasesOnFree) {
                Release(slot);
            }
            sparse[id] = kNoIndex;
            owner[slot] = kNoIndex;
        }
        _count = 0;
        _used = 0;
        _freeCount = 0;
    }

  protected:
    // Takes a slot for an entity that has no component yet; the caller default-initialises the item.
    ENGINE_ECS_HOT uint32_t Allocate(uint32_t entityId) {
        if (_count == 0) {
            // An empty pool starts again from slot 0, so a refilled pool is walked in order.
            _used = 0;
            _freeCount = 0;
        }
        uint32_t slot;
        if (_freeCount != 0) {
            slot = _freeSlots[--_freeCount];
        } else {
            slot = _used++;
            if (slot >= _slotCapacity) [[unlikely]] {
                GrowSlots(slot);
            }
        }
        _sparse[entityId] = slot;
        _owner[slot] = entityId;
        ++_count;
        return slot;
    }

    virtual void Release(uint32_t slot) = 0;
    virtual void GrowItems(uint32_t minSlots) = 0;

  private:
    [[gnu::noinline]] void GrowSlots(uint32_t slot) {
        const size_t size = std::max<size_t>({static_cast<size_t>(slot) + 1, _owner.size() * 2, 64});
        _owner.resize(size, kNoIndex);
        _freeSlots.resize(size);
        GrowItems(static_cast<uint32_t>(size));
        _slotCapacity = static_cast<uint32_t>(size);
    }

    std::vector<uint32_t> _sparse;
    std::vector<uint32_t> _owner;
    std::vector<uint32_t> _freeSlots;  // a stack of _freeCount entries
    uint32_t _freeCount = 0;
    uint32_t _slotCapacity = 0;
    uint32_t _used = 0;
    uint32_t _count = 0;
    uint32_t _typeIndex;
    bool _ignoredInFilters;
    bool _releasesOnFree;
    bool _hasFilters = false;
    bool _hasOtherFilters = false;
    FilterData* _soleFilter = nullptr;
    std::vector<FilterData*> _includeFilters;
    std::vector<FilterData*> _excludeFilters;
};

// Typed storage in fixed-size pages that never move.
template <Component T>
class Pool final : public PoolBase {
  public:
    static constexpr bool kStoresItems = !std::is_empty_v<T>;

    Pool() : PoolBase(ComponentTypeIndex<T>(), kIgnoreInFilter<T>, !std::is_trivially_destructible_v<T>) {}

    ENGINE_ECS_HOT T& At(uint32_t slot) {
        if constexpr (kStoresItems) {
            return _pages[slot >> kPageShift][slot & kPageMask];
        } else {
            static T empty;
            return empty;
        }
    }

    // Calls fn(bytes, size) over the items of the slots below SlotsInUse(), page by page (free slots
    // included): the pool's raw state, for a cache that keeps a copy to learn that nothing was written.
    template <class Fn>
    void VisitBytes(Fn&& fn) const {
        if constexpr (kStoresItems) {
            const uint32_t used = SlotsInUse();
            for (uint32_t first = 0, page = 0; first < used; first += kPageItems, ++page) {
                const uint32_t items = std::min(kPageItems, used - first);
                fn(static_cast<const void*>(_pages[page].get()), static_cast<size_t>(items) * sizeof(T));
            }
        }
    }

    // Adds a default-initialised component to an entity that has none; returns its slot.
    ENGINE_ECS_HOT uint32_t Add(uint32_t entityId) {
        const uint32_t slot = Allocate(entityId);
        if constexpr (kStoresItems && std::is_trivially_destructible_v<T>) {
            At(slot) = T{};  // released slots are not reset for trivial types, so reset on reuse
        }
        return slot;
    }

  private:
    static constexpr size_t kPageBytes = 16384;
    static constexpr uint32_t kPageItems = static_cast<uint32_t>(
        std::bit_floor(std::max<size_t>(1, kPageBytes / std::max<size_t>(1, sizeof(T)))));
    static constexpr uint32_t kPageShift = static_cast<uint32_t>(std::countr_zero(kPageItems));
    static constexpr uint32_t kPageMask = kPageItems - 1;

    void Release(uint32_t slot) override {
        if constexpr (kStoresItems) {
            At(slot) = T{};
        }
    }
    void GrowItems(uint32_t minSlots) override {
        if constexpr (kStoresItems) {
            while (static_cast<size_t>(_pages.size()) * kPageItems < minSlots) {
                _pages.push_back(std::make_unique<T[]>(kPageItems));
            }
        }
    }

    std::vector<std::unique_ptr<T[]>> _pages;
};

}  // namespace detail
}  // namespace engine::ecs
