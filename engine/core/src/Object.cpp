#include <engine/core/Object.h>

#include <engine/core/BlockPool.h>

#include <atomic>

namespace engine::core {
namespace {
std::atomic<std::int32_t> gNextInstanceId{1};
}

Object::Object() : instanceId_(gNextInstanceId.fetch_add(1, std::memory_order_relaxed)) {}

Object::~Object() = default;

std::weak_ptr<const void> Object::AliveToken() const {
    // Made on first use: most objects are never referenced weakly. Pooled: a tween's first Ref to an object
    // is often made in a riding frame.
    if (!alive_) {
        alive_ = std::allocate_shared<char>(PoolAllocator<char>(), '\0');
    }
    return alive_;
}

}  // namespace engine::core
