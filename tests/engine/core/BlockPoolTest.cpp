#include <gtest/gtest.h>

#include <engine/core/BlockPool.h>

#include <algorithm>
#include <memory>
#include <set>
#include <vector>

namespace engine::core {
namespace {

struct Payload {
    double values[5] = {};
};

// A dropped block is handed out again to the next object of its size class, and a crowd of them comes back
// whole: the pool never gives a block to two live objects.
TEST(BlockPool, DroppedBlocksAreReusedAndNeverShared) {
    void* first = detail::PoolAllocate(40);
    detail::PoolFree(first, 40);
    void* again = detail::PoolAllocate(48);
    EXPECT_EQ(again, first) << "40 and 48 bytes share a class";
    detail::PoolFree(again, 48);

    std::vector<std::shared_ptr<Payload>> crowd;
    std::set<const void*> seen;
    for (int i = 0; i < 200; ++i) {
        crowd.push_back(std::allocate_shared<Payload>(PoolAllocator<Payload>()));
        EXPECT_TRUE(seen.insert(crowd.back().get()).second) << "block " << i << " is already live";
    }
    crowd.clear();
    seen.clear();
    for (int i = 0; i < 200; ++i) {
        crowd.push_back(std::allocate_shared<Payload>(PoolAllocator<Payload>()));
        seen.insert(crowd.back().get());
    }
    EXPECT_EQ(seen.size(), 200u);
}

// Blocks larger than the pool's classes come from the heap, whole, and go back to it.
TEST(BlockPool, LargeBlocksComeFromTheHeap) {
    const std::size_t large = detail::kPoolMaxBytes * 3;
    auto* block = static_cast<unsigned char*>(detail::PoolAllocate(large));
    ASSERT_NE(block, nullptr);
    std::fill(block, block + large, 0xAB);
    detail::PoolFree(block, large);
}

}  // namespace
}  // namespace engine::core
