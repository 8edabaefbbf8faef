#pragma once

#include <engine/rx/Disposable.h>

// The roles a context runs for the objects bound under them (Bind...Interfaces, or Bind<IRole>().To<T>()).
// Order: BindExecutionOrder<T>(n) (lower first, default 0), then binding order.
namespace engine::di {

// Initialize() runs once, after every eager object of the context exists.
class IInitializable {
  public:
    virtual ~IInitializable() = default;
    virtual void Initialize() = 0;
};

// Tick() runs every frame in the Tick stage: the project context first, then scene contexts in start order.
class ITickable {
  public:
    virtual ~ITickable() = default;
    virtual void Tick() = 0;
};

// LateTick() runs every frame in the LateUpdate stage, in the same context order.
class ILateTickable {
  public:
    virtual ~ILateTickable() = default;
    virtual void LateTick() = 0;
};

// Dispose() runs when the context ends, in reverse execution order. The same interface as rx disposables,
// so a CompositeDisposable bound under its interfaces is disposed with its context.
using IDisposable = rx::IDisposable;

}  // namespace engine::di
