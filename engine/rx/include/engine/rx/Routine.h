#pragma once

#include <engine/core/Coroutine.h>
#include <cstdint>
#include <exception>
#include <functional>
#include <memory>
#include <type_traits>
#include <utility>

#include <engine/rx/Disposable.h>
#include <engine/rx/FrameScheduler.h>

// Frame-driven routines: C++20 coroutines stepped on the main thread in the Routines stage.
//
//   Routine Poll(Worker& worker) {
//       while (!worker.done()) co_await WaitForNextFrame{};
//       worker.Finish();
//   }
//   StartRoutine(Poll(worker)).AddTo(gameObject());
//
// A routine runs synchronously from StartRoutine up to its first wait; afterwards it is resumed in the
// Routines stage of the frame its wait ends in. Trap: a coroutine lambda's captures die with the lambda, so
// pass a lambda to StartRoutine (which keeps it alive) rather than calling it yourself.
namespace engine::rx {

class Routine {
  public:
    struct promise_type {
        Routine get_return_object() {
            return Routine(core::coro::coroutine_handle<promise_type>::from_promise(*this));
        }
        core::coro::suspend_always initial_suspend() noexcept { return {}; }
        core::coro::suspend_always final_suspend() noexcept { return {}; }
        void return_void() {}
        void unhandled_exception() { error = std::current_exception(); }

        // The current wait: resume once it holds (none = resume at the next step).
        std::function<bool()> ready;
        // A routine being awaited; stepped in place of this one until it finishes.
        core::coro::coroutine_handle<promise_type> child;
        std::exception_ptr error;
    };
    using Handle = core::coro::coroutine_handle<promise_type>;

    Routine() = default;
    Routine(Routine&& other) noexcept : handle_(std::exchange(other.handle_, {})) {}
    Routine& operator=(Routine&& other) noexcept {
        if (this != &other) {
            Reset();
            handle_ = std::exchange(other.handle_, {});
        }
        return *this;
    }
    Routine(const Routine&) = delete;
    Routine& operator=(const Routine&) = delete;
    ~Routine() { Reset(); }

    // True for an empty routine or one that ran to its end.
    bool Done() const { return !handle_ || handle_.done(); }
    // The exception that ended the routine, if one did.
    std::exception_ptr Error() const { return handle_ ? handle_.promise().error : nullptr; }

    // Resumes the routine if its wait is over; true once it has finished. Main thread only.
    bool Step() { return Done() || StepHandle(handle_); }

    // Awaiting a routine runs it in place: it starts at once and the awaiting routine continues (in the same
    // step) when it ends. Its exception is rethrown in the awaiting routine.
    struct Awaiter;
    Awaiter operator co_await() &&;

  private:
    explicit Routine(Handle handle) : handle_(handle) {}

    static bool StepHandle(Handle handle);
    void Reset() {
        if (handle_) {
            handle_.destroy();
            handle_ = {};
        }
    }

    Handle handle_;
};

struct Routine::Awaiter {
    Routine child;
    bool await_ready() { return child.Step(); }
    void await_suspend(Handle parent) { parent.promise().child = child.handle_; }
    void await_resume() {
        if (auto error = child.Error()) {
            std::rethrow_exception(error);
        }
    }
};

inline Routine::Awaiter Routine::operator co_await() && {
    return Awaiter{std::move(*this)};
}

namespace detail {

// A wait that ends when `ready` holds; checked once when awaited and then at every step.
struct WaitCondition {
    std::function<bool()> ready;
    bool await_ready() const { return !ready || ready(); }
    void await_suspend(Routine::Handle routine) const { routine.promise().ready = ready; }
    void await_resume() const {}
};

}  // namespace detail

// Waits until the next frame.
struct WaitForNextFrame {
    detail::WaitCondition operator co_await() const;
};
// Waits `frames` frames (none for frames <= 0).
struct WaitForFrames {
    std::int64_t frames = 1;
    detail::WaitCondition operator co_await() const;
};
// Waits `seconds` of game time (none for seconds <= 0).
struct WaitForSeconds {
    double seconds = 0.0;
    TimeMode mode = TimeMode::Scaled;
    detail::WaitCondition operator co_await() const;
};
// Waits until pred holds (no wait if it holds already); pred is checked once per frame.
struct WaitUntil {
    std::function<bool()> pred;
    detail::WaitCondition operator co_await() const { return {pred}; }
};
// Waits while pred holds.
struct WaitWhile {
    std::function<bool()> pred;
    detail::WaitCondition operator co_await() const {
        return {[p = pred] { return !p(); }};
    }
};

namespace detail {
Disposable StartRoutine(Routine routine, std::shared_ptr<void> keepAlive);
}

// Starts routine on the main scheduler; disposing the handle stops it (its frame is destroyed at once, or
// right after the step that disposed it). An exception ending a routine is logged.
inline Disposable StartRoutine(Routine routine) {
    return detail::StartRoutine(std::move(routine), nullptr);
}

// Starts the routine that factory returns, keeping factory (and so a lambda's captures) alive until the
// routine ends.
template <class F>
requires std::is_invocable_r_v<Routine, F&> Disposable StartRoutine(F factory) {
    auto holder = std::make_shared<F>(std::move(factory));
    Routine routine = (*holder)();
    return detail::StartRoutine(std::move(routine), std::move(holder));
}

}  // namespace engine::rx
