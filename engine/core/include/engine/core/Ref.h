#pragma once

#include <engine/core/Object.h>

#include <memory>
#include <type_traits>

namespace engine::core {

// Weak, non-owning reference to an Object (GameObject, Transform, Behaviour). Reads empty once the target
// is deleted; a target whose destruction is only requested (Destroy) still reads alive until the frame ends.
template <class T>
class Ref {
  public:
    Ref() = default;
    Ref(std::nullptr_t) {}
    Ref(T* target) : ptr_(target) {
        if (target != nullptr) {
            token_ = static_cast<const Object*>(target)->AliveToken();
        }
    }
    Ref(T& target) : Ref(&target) {}
    template <class U>
    requires std::is_convertible_v<U*, T*> Ref(const Ref<U>& other) : Ref(other.Get()) {}

    // The target, or nullptr when empty or deleted.
    T* Get() const { return token_.expired() ? nullptr : ptr_; }
    explicit operator bool() const { return Get() != nullptr; }
    T* operator->() const { return Get(); }
    T& operator*() const { return *Get(); }
    void Reset() {
        ptr_ = nullptr;
        token_.reset();
    }

    // Two refs are equal when they read the same target now (two dead refs are equal).
    friend bool operator==(const Ref& a, const Ref& b) { return a.Get() == b.Get(); }
    friend bool operator==(const Ref& a, const T* b) { return a.Get() == b; }

  private:
    T* ptr_ = nullptr;
    std::weak_ptr<const void> token_;
};

}  // namespace engine::core
