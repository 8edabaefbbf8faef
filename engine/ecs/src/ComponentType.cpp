/*
 * Hands out component type indices counting up from 0, one per call, without repeats across
 * threads.
 */
#include <engine/ecs/ComponentType.h>

#include <atomic>

namespace engine::ecs::detail {

uint32_t NextComponentTypeIndex() {
    static std::atomic<uint32_t> next{0};
    return next.fetch_add(1, std::memory_order_relaxed);
}

}  // namespace engine::ecs::detail
