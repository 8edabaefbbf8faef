/*
 * Provides one process-wide queue, built on first use, and ids counting up from 1.
 */
#include "GpuReleaseQueue.h"

namespace engine::render::detail {

GpuReleaseQueue& GpuReleaseQueue::Instance() {
    static GpuReleaseQueue queue;
    return queue;
}

std::uint64_t GpuReleaseQueue::NextId() {
    static std::uint64_t next = 0;
    return ++next;
}

}  // namespace engine::render::detail
