#pragma once

#include <algorithm>
#include <vector>

namespace engine::render::detail {

// Enabled components of one kind in enabling order, so drawing never walks the scene tree.
template <class T>
struct Registry {
    static std::vector<T*>& Items() {
        static std::vector<T*> items;
        return items;
    }
    static void Add(T* item) { Items().push_back(item); }
    static void Remove(T* item) { std::erase(Items(), item); }
};

}  // namespace engine::render::detail
