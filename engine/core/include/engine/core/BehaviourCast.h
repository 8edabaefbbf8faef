#pragma once

#include <engine/core/Behaviour.h>

#include <array>
#include <atomic>
#include <cstddef>
#include <cstdint>
#include <limits>
#include <type_traits>
#include <typeinfo>

namespace engine::core {
namespace detail {

// What dynamic_cast to one target type gave for each dynamic type seen: the distance from the Behaviour to
// the target, or that there is none. An open-addressing table keyed by type_info address; once three
// quarters full it takes no more (those types are then cast for real each time). A slot is claimed with its
// type's address marked busy, its answer written, then the address published (release), so a lookup off the
// main thread reads a whole answer or none.
class CastCache {
  public:
    static constexpr std::ptrdiff_t kNoMatch = std::numeric_limits<std::ptrdiff_t>::min();
    static constexpr std::ptrdiff_t kUnknown = kNoMatch + 1;

    // The remembered answer for `type`: an offset, kNoMatch or kUnknown.
    std::ptrdiff_t Find(const std::type_info* type) const {
        const auto key = Key(type);
        std::size_t i = Slot(key);
        for (std::size_t probes = 0; probes < kSlots; ++probes, i = (i + 1) % kSlots) {
            const std::uintptr_t at = slots_[i].type.load(std::memory_order_acquire);
            if (at == key) {
                return slots_[i].answer.load(std::memory_order_relaxed);
            }
            if (at == 0) {
                return kUnknown;
            }
        }
        return kUnknown;
    }

    void Insert(const std::type_info* type, std::ptrdiff_t answer) {
        if (used_.load(std::memory_order_relaxed) >= kSlots * 3 / 4) {
            return;
        }
        const auto key = Key(type);
        std::size_t i = Slot(key);
        for (std::size_t probes = 0; probes < kSlots; ++probes, i = (i + 1) % kSlots) {
            std::uintptr_t expected = 0;
            if (slots_[i].type.compare_exchange_strong(expected, key | kBusy, std::memory_order_relaxed)) {
                used_.fetch_add(1, std::memory_order_relaxed);
                slots_[i].answer.store(answer, std::memory_order_relaxed);
                slots_[i].type.store(key, std::memory_order_release);
                return;
            }
            if ((expected & ~kBusy) == key) {
                return;
            }
        }
    }

  private:
    // Room for every behaviour type a game shows, so the common ones are never crowded out.
    static constexpr std::size_t kSlots = 128;
    // type_info objects are pointer-aligned, so the lowest bit of an address is free to mark a slot busy.
    static constexpr std::uintptr_t kBusy = 1;

    struct Entry {
        std::atomic<std::uintptr_t> type{0};
        std::atomic<std::ptrdiff_t> answer{0};
    };

    static std::uintptr_t Key(const std::type_info* type) { return reinterpret_cast<std::uintptr_t>(type); }
    static std::size_t Slot(std::uintptr_t key) {
        return static_cast<std::size_t>((static_cast<std::uint64_t>(key) * 0x9E3779B97F4A7C15ull) >> 57);
    }

    std::array<Entry, kSlots> slots_{};
    std::atomic<std::size_t> used_{0};
};

template <class T>
constinit inline CastCache casts{};

}  // namespace detail

// dynamic_cast<T*>(behaviour), remembered per dynamic type. Component lookups test many behaviours, and a
// cross-cast walks the class hierarchy comparing type names; a remembered answer costs a few loads. Within
// one dynamic type the T part sits at the same distance from the Behaviour part in every object (behaviours
// do not inherit virtually), so a hit is that distance added. Null in, null out.
template <class T>
T* BehaviourCast(Behaviour* behaviour) {
    if constexpr (std::is_base_of_v<T, Behaviour>) {
        return behaviour;
    } else {
        if (behaviour == nullptr) {
            return nullptr;
        }
        detail::CastCache& cache = detail::casts<std::remove_cv_t<T>>;
        const std::type_info* type = &typeid(*behaviour);
        const std::ptrdiff_t known = cache.Find(type);
        if (known == detail::CastCache::kNoMatch) {
            return nullptr;
        }
        auto* bytes = reinterpret_cast<std::byte*>(behaviour);
        if (known != detail::CastCache::kUnknown) {
            return reinterpret_cast<T*>(bytes + known);
        }
        T* result = dynamic_cast<T*>(behaviour);
        cache.Insert(type, result == nullptr ? detail::CastCache::kNoMatch
                                             : reinterpret_cast<std::byte*>(result) - bytes);
        return result;
    }
}

}  // namespace engine::core
