#pragma once

#include <functional>
#include <memory>

namespace engine::core {
class Behaviour;
class GameObject;
}  // namespace engine::core

namespace engine::rx {

// Something that releases a resource or ends a subscription. Dispose is idempotent.
class IDisposable {
  public:
    virtual ~IDisposable() = default;
    // Releases the resource; a second call does nothing.
    virtual void Dispose() = 0;
};

// A cheap, copyable handle to a disposable. Dropping the handle does not dispose: a subscription lives until
// it completes or someone disposes it (tie it to a composite or an object's lifetime with AddTo).
class Disposable {
  public:
    // An empty handle; disposing it does nothing.
    Disposable() = default;
    explicit Disposable(std::shared_ptr<IDisposable> target) : target_(std::move(target)) {}

    // A handle that runs action once, on the first Dispose.
    static Disposable Create(std::function<void()> action);
    // An empty handle, for "nothing to release".
    static Disposable Empty() { return {}; }

    // Disposes the target (once; later calls do nothing).
    void Dispose() const {
        if (target_) {
            target_->Dispose();
        }
    }
    // True when this handle refers to nothing.
    bool IsEmpty() const { return target_ == nullptr; }
    const std::shared_ptr<IDisposable>& Target() const { return target_; }

    // Adds this handle to a composite (disposed with it); returns the handle for chaining.
    template <class Composite>
    requires requires(Composite& c, const Disposable& d) { c.Add(d); }
    Disposable AddTo(Composite& composite) const {
        composite.Add(*this);
        return *this;
    }
    // Ties this handle to an object's lifetime: disposed when the object is destroyed (with its scene, too).
    Disposable AddTo(core::GameObject& object) const;
    // Ties this handle to the lifetime of the behaviour's object.
    Disposable AddTo(const core::Behaviour& behaviour) const;

  private:
    std::shared_ptr<IDisposable> target_;
};

}  // namespace engine::rx
