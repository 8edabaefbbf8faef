#pragma once

#include <cstddef>
#include <memory>
#include <new>
#include <utility>

namespace engine::core {

namespace detail {
// Blocks of up to this many bytes come from the pool; larger ones from the heap.
inline constexpr std::size_t kPoolMaxBytes = 1024;
void* PoolAllocate(std::size_t bytes);
void PoolFree(void* block, std::size_t bytes) noexcept;
}  // namespace detail

// Storage for small objects a running game makes and drops every few frames (tweens, liveness tokens): a
// dropped block goes back on the free list of its size class and is handed out again, so starting a tween in
// a riding frame does not reach the heap. A size class takes its blocks from the heap a batch at a time, the
// first when it is first used; blocks are never given back, so the lists hold at most what was once live at
// the same time. Any thread. With std::allocate_shared the object and its counts share one block.
template <class T>
struct PoolAllocator {
    static_assert(alignof(T) <= __STDCPP_DEFAULT_NEW_ALIGNMENT__, "pool blocks have the heap's alignment");
    using value_type = T;

    PoolAllocator() = default;
    template <class U>
    PoolAllocator(const PoolAllocator<U>&) noexcept {}

    T* allocate(std::size_t n) { return static_cast<T*>(detail::PoolAllocate(n * sizeof(T))); }
    void deallocate(T* p, std::size_t n) noexcept { detail::PoolFree(p, n * sizeof(T)); }

    template <class U>
    bool operator==(const PoolAllocator<U>&) const noexcept {
        return true;
    }
};

// Deletes what MakePooled made.
template <class T>
struct PoolDelete {
    void operator()(T* object) const noexcept {
        object->~T();
        detail::PoolFree(object, sizeof(T));
    }
};
template <class T>
using PoolPtr = std::unique_ptr<T, PoolDelete<T>>;

// A T in a pool block, owned alone.
template <class T, class... Args>
PoolPtr<T> MakePooled(Args&&... args) {
    static_assert(alignof(T) <= __STDCPP_DEFAULT_NEW_ALIGNMENT__, "pool blocks have the heap's alignment");
    void* block = detail::PoolAllocate(sizeof(T));
    try {
        return PoolPtr<T>(new (block) T(std::forward<Args>(args)...));
    } catch (...) {
        detail::PoolFree(block, sizeof(T));
        throw;
    }
}

}  // namespace engine::core
