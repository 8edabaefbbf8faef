#pragma once

#include <functional>

namespace doorzone {

// Runs a job on a new background thread and its continuation on the main thread. Called on the main thread.
template <class T = void>
class ISeparateThreadExecutor {
  public:
    virtual ~ISeparateThreadExecutor() = default;
    // Runs func on a new thread, then passes its result to mainThreadAction on the main thread.
    virtual void Execute(std::function<T()> func, std::function<void(T)> mainThreadAction) = 0;
};

template <>
class ISeparateThreadExecutor<void> {
  public:
    virtual ~ISeparateThreadExecutor() = default;
    // Runs action on a new thread, then mainThreadAction on the main thread.
    virtual void Execute(std::function<void()> action, std::function<void()> mainThreadAction) = 0;
};

}  // namespace doorzone
