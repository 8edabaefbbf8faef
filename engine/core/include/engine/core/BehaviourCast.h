#pragma once

#include <engine/core/Behaviour.h>

#include <array>
#include <cstddef>
#include <cstdint>
#include <type_traits>
#include <typeinfo>

namespace engine::core {
namespace detail {

// The dynamic types known not to convert to one target type. Open addressing on the type_info's address;
// once it is three quarters full, further types are simply not remembered.
class NegativeCastCache {
  public:
    bool Contains(const std::type_info* type) const {
        for (std::size_t i = Slot(type), probes = 0; probes < kSlots; i = (i + 1) % kSlots, ++probes) {
            if (slots_[i] == type) {
                return true;
            }
            if (slots_[i] == nullptr) {
                return false;
            }
        }
        return false;
    }

    void Insert(const std::type_info* type) {
        if (used_ >= kSlots * 3 / 4) {
            return;
        }
        std::size_t i = Slot(type);
        while (slots_[i] != nullptr) {
            i = (i + 1) % kSlots;
        }
        slots_[i] = type;
        ++used_;
    }

  private:
    static constexpr std::size_t kSlots = 32;

    static std::size_t Slot(const std::type_info* type) {
        return static_cast<std::size_t>(reinterpret_cast<std::uintptr_t>(type) >> 4) % kSlots;
    }

    std::array<const std::type_info*, kSlots> slots_{};
    std::size_t used_ = 0;
};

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
        // Per thread: lookups belong to the main thread, but a cache must never be shared unguarded.
        thread_local detail::NegativeCastCache misses;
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
