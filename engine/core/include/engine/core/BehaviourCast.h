#pragma once

#include <engine/core/Behaviour.h>

#include <array>
#include <atomic>
#include <cstddef>
#include <cstdint>
#include <type_traits>
#include <typeinfo>

namespace engine::core {
namespace detail {

// The dynamic types known not to convert to one target type: an open-addressing set of type_info addresses.
// Once three quarters full it takes no more (those types are then cast for real each time). Entries are
// atomics only so that a stray lookup off the main thread is no data race; any entry is true for every
// thread, so relaxed order is enough.
class NegativeCastCache {
  public:
    bool Contains(const std::type_info* type) const {
        std::size_t i = Slot(type);
        for (std::size_t probes = 0; probes < kSlots; ++probes, i = (i + 1) % kSlots) {
            const std::type_info* at = slots_[i].load(std::memory_order_relaxed);
            if (at == type) {
                return true;
            }
            if (at == nullptr) {
                return false;
            }
        }
        return false;
    }

    void Insert(const std::type_info* type) {
        if (used_.load(std::memory_order_relaxed) >= kSlots * 3 / 4) {
            return;
        }
        std::size_t i = Slot(type);
        for (std::size_t probes = 0; probes < kSlots; ++probes, i = (i + 1) % kSlots) {
            const std::type_info* expected = nullptr;
            if (slots_[i].compare_exchange_strong(expected, type, std::memory_order_relaxed)) {
                used_.fetch_add(1, std::memory_order_relaxed);
                return;
            }
            if (expected == type) {
                return;
            }
        }
    }

  private:
    // Room for every behaviour type a game shows, so the common ones are never crowded out.
    static constexpr std::size_t kSlots = 128;

    static std::size_t Slot(const std::type_info* type) {
        const auto address = static_cast<std::uint64_t>(reinterpret_cast<std::uintptr_t>(type));
        return static_cast<std::size_t>((address * 0x9E3779B97F4A7C15ull) >> 57);
    }

    std::array<std::atomic<const std::type_info*>, kSlots> slots_{};
    std::atomic<std::size_t> used_{0};
};

template <class T>
constinit inline NegativeCastCache negativeCasts{};

}  // namespace detail

// dynamic_cast<T*>(behaviour), remembering which dynamic types are not a T. Component lookups test many
// behaviours of other types, and a failed cross-cast walks the whole class hierarchy comparing type names;
// a remembered miss costs a few loads. The result is always dynamic_cast's: a hit is cast for real, and a
// dynamic type gives the same answer every time. Null in, null out.
template <class T>
T* BehaviourCast(Behaviour* behaviour) {
    if constexpr (std::is_base_of_v<T, Behaviour>) {
        return behaviour;
    } else {
        if (behaviour == nullptr) {
            return nullptr;
        }
        detail::NegativeCastCache& misses = detail::negativeCasts<std::remove_cv_t<T>>;
        const std::type_info* type = &typeid(*behaviour);
        if (misses.Contains(type)) {
            return nullptr;
        }
        T* result = dynamic_cast<T*>(behaviour);
        if (result == nullptr) {
            misses.Insert(type);
        }
        return result;
    }
}

}  // namespace engine::core
