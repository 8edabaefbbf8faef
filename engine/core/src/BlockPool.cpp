#include <engine/core/BlockPool.h>

#include <algorithm>
#include <array>
#include <mutex>

namespace engine::core::detail {
namespace {

constexpr std::size_t kGranule = 16;
constexpr std::size_t kClasses = kPoolMaxBytes / kGranule;
// Blocks a size class takes from the heap when its list is empty, at the least: one allocation for that many
// objects. A class takes half as many again as it holds, so a crowd made at spawn leaves room for the few
// more a ride makes.
constexpr std::size_t kBatch = 32;

struct FreeBlock {
    FreeBlock* next;
};

struct Pool {
    std::mutex mutex;
    std::array<FreeBlock*, kClasses> free{};
    std::array<std::size_t, kClasses> owned{};
};

Pool& ThePool() {
    // Never destroyed: blocks may be dropped by objects that outlive static destruction.
    static Pool* pool = new Pool();
    return *pool;
}

std::size_t ClassOf(std::size_t bytes) {
    return (bytes + kGranule - 1) / kGranule - 1;
}

}  // namespace

void* PoolAllocate(std::size_t bytes) {
    if (bytes == 0 || bytes > kPoolMaxBytes) {
        return ::operator new(bytes == 0 ? 1 : bytes);
    }
    const std::size_t c = ClassOf(bytes);
    Pool& pool = ThePool();
    const std::lock_guard lock(pool.mutex);
    if (pool.free[c] == nullptr) {
        const std::size_t size = (c + 1) * kGranule;
        const std::size_t blocks = std::max(kBatch, pool.owned[c] / 2);
        auto* batch = static_cast<unsigned char*>(::operator new(size* blocks));
        for (std::size_t i = 0; i < blocks; ++i) {
            auto* block = reinterpret_cast<FreeBlock*>(batch + i * size);
            block->next = pool.free[c];
            pool.free[c] = block;
        }
        pool.owned[c] += blocks;
    }
    FreeBlock* block = pool.free[c];
    pool.free[c] = block->next;
    return block;
}

void PoolFree(void* block, std::size_t bytes) noexcept {
    if (block == nullptr) {
        return;
    }
    if (bytes == 0 || bytes > kPoolMaxBytes) {
        ::operator delete(block);
        return;
    }
    const std::size_t c = ClassOf(bytes);
    Pool& pool = ThePool();
    const std::lock_guard lock(pool.mutex);
    auto* freed = static_cast<FreeBlock*>(block);
    freed->next = pool.free[c];
    pool.free[c] = freed;
}

}  // namespace engine::core::detail
