#pragma once

#include <engine/core/Object.h>

#include <cstdint>
#include <functional>

namespace engine::tween {

// The key by which tweens are found and killed together: an engine object (by its instance id) or any
// opaque address. The empty id matches no tween.
class TargetId {
  public:
    TargetId() = default;
    // Tweens of a transform are keyed by the transform, those of a behaviour by the behaviour.
    TargetId(const engine::core::Object& object)
        : value_(static_cast<std::uint64_t>(static_cast<std::uint32_t>(object.InstanceId()))),
          kind_(Kind::Object) {}
    static TargetId FromInstanceId(std::int32_t instanceId) {
        TargetId id;
        id.value_ = static_cast<std::uint64_t>(static_cast<std::uint32_t>(instanceId));
        id.kind_ = Kind::Object;
        return id;
    }
    static TargetId FromAddress(const void* key) {
        TargetId id;
        id.value_ = reinterpret_cast<std::uintptr_t>(key);
        id.kind_ = key == nullptr ? Kind::None : Kind::Address;
        return id;
    }

    bool empty() const { return kind_ == Kind::None; }
    friend bool operator==(const TargetId&, const TargetId&) = default;

  private:
    enum class Kind : std::uint8_t { None, Object, Address };
    std::uint64_t value_ = 0;
    Kind kind_ = Kind::None;
};

}  // namespace engine::tween
