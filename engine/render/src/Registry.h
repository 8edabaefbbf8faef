#pragma once

#include <cstddef>
#include <vector>

namespace engine::render::detail {

// Enabled components of one kind in enabling order, so drawing never walks the scene tree.
// Removal clears the slot and the list is compacted on the next read, so tearing down a scene is linear:
// items are disabled in about the order they were enabled, and the search for the next one starts where the
// last one was found. Headless runs never read the list, so an add also compacts once half of it is cleared
// slots: otherwise every item ever enabled would stay in it.
template <class T>
struct Registry {
    // Main thread only; holds no cleared slots.
    static std::vector<T*>& Items() {
        State& state = Get();
        if (state.holes > 0) {
            Compact(state);
        }
        return state.items;
    }
    static void Add(T* item) {
        State& state = Get();
        if (state.holes > state.items.size() / 2) {
            Compact(state);
        }
        state.items.push_back(item);
    }
    static void Remove(T* item) {
        State& state = Get();
        const std::size_t count = state.items.size();
        for (std::size_t step = 0; step < count; ++step) {
            const std::size_t at = (state.hint + step) % count;
            if (state.items[at] == item) {
                state.items[at] = nullptr;
                ++state.holes;
                state.hint = at + 1;
                return;
            }
        }
    }

  private:
    struct State {
        std::vector<T*> items;
        std::size_t holes = 0;
        std::size_t hint = 0;
    };
    static void Compact(State& state) {
        std::erase(state.items, nullptr);
        state.holes = 0;
        state.hint = 0;
    }
    static State& Get() {
        static State state;
        return state;
    }
};

}  // namespace engine::render::detail
