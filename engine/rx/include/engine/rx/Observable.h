#pragma once

#include <cstdint>
#include <exception>
#include <functional>
#include <memory>
#include <optional>
#include <stdexcept>
#include <type_traits>
#include <utility>
#include <vector>

#include <engine/rx/CompositeDisposable.h>
#include <engine/rx/Disposable.h>
#include <engine/rx/FrameScheduler.h>
#include <engine/rx/Observer.h>
#include <engine/rx/RxLog.h>
#include <engine/rx/Unit.h>

// Push streams in the classic reactive style: Observable<T> is a cheap, copyable recipe; each Subscribe
// starts its own run of it and returns a Disposable that ends that run.
//
//   button.OnClick().ThrottleFirst(0.5).Subscribe([this] { Next(); }).AddTo(gameObject());
//
// Subscribers are protected: an exception thrown by a callback given to Subscribe is logged with its text and
// never reaches the source, so one faulty subscriber cannot break a subject or its other subscribers.
// Everything runs on the main thread.
namespace engine::rx {

template <class T>
class Observable;

namespace detail {

template <class F, class T>
void CallNext(F& f, const T& value) {
    if constexpr (std::is_invocable_v<F&, const T&>) {
        f(value);
    } else {
        f();
    }
}

// The observer behind Subscribe(callbacks): guards user callbacks, stops after the first terminal event and
// then releases its upstream subscription.
template <class T>
class CallbackObserver final : public IObserver<T>, public IDisposable {
  public:
    CallbackObserver(std::function<void(const T&)> onNext, std::function<void(std::exception_ptr)> onError,
                     std::function<void()> onCompleted)
        : onNext_(std::move(onNext)), onError_(std::move(onError)), onCompleted_(std::move(onCompleted)) {}

    void OnNext(const T& value) override {
        if (stopped_ || !onNext_) {
            return;
        }
        try {
            onNext_(value);
        } catch (...) {
            LogException("subscriber failed", std::current_exception());
        }
    }
    void OnError(std::exception_ptr error) override {
        if (stopped_) {
            return;
        }
        stopped_ = true;
        auto handler = std::move(onError_);
        Release();
        if (!handler) {
            LogException("unhandled stream error", error);
            return;
        }
        try {
            handler(error);
        } catch (...) {
            LogException("error handler failed", std::current_exception());
        }
    }
    void OnCompleted() override {
        if (stopped_) {
            return;
        }
        stopped_ = true;
        auto handler = std::move(onCompleted_);
        Release();
        if (!handler) {
            return;
        }
        try {
            handler();
        } catch (...) {
            LogException("completion handler failed", std::current_exception());
        }
    }
    void Dispose() override {
        stopped_ = true;
        Release();
    }
    void SetUpstream(Disposable upstream) {
        if (stopped_) {
            upstream.Dispose();
            return;
        }
        upstream_ = std::move(upstream);
    }

  private:
    void Release() {
        onNext_ = nullptr;
        onError_ = nullptr;
        onCompleted_ = nullptr;
        auto upstream = std::move(upstream_);
        upstream_ = Disposable();
        upstream.Dispose();
    }

    std::function<void(const T&)> onNext_;
    std::function<void(std::exception_ptr)> onError_;
    std::function<void()> onCompleted_;
    Disposable upstream_;
    bool stopped_ = false;
};

// An observer built from three lambdas; operators use it to intercept a stream.
template <class T, class Next, class Error, class Completed>
class LambdaObserver final : public IObserver<T> {
  public:
    LambdaObserver(Next next, Error error, Completed completed)
        : next_(std::move(next)), error_(std::move(error)), completed_(std::move(completed)) {}
    void OnNext(const T& value) override { next_(value); }
    void OnError(std::exception_ptr e) override { error_(e); }
    void OnCompleted() override { completed_(); }

  private:
    Next next_;
    Error error_;
    Completed completed_;
};

template <class T, class Next, class Error, class Completed>
ObserverPtr<T> MakeObserver(Next next, Error error, Completed completed) {
    return std::make_shared<LambdaObserver<T, Next, Error, Completed>>(std::move(next), std::move(error),
                                                                       std::move(completed));
}

// Forwards OnNext through `next(down, value)`, errors and completion unchanged.
template <class T, class U, class Next>
ObserverPtr<T> Forward(ObserverPtr<U> down, Next next) {
    return MakeObserver<T>([down, next](const T& value) mutable { next(down, value); },
                           [down](std::exception_ptr e) { down->OnError(e); },
                           [down] { down->OnCompleted(); });
}

}  // namespace detail

template <class T>
class Observable {
  public:
    using ValueType = T;
    using SubscribeFn = std::function<Disposable(ObserverPtr<T>)>;

    // A stream that never emits.
    Observable() = default;
    explicit Observable(SubscribeFn subscribe) : subscribe_(std::move(subscribe)) {}

    // A stream defined by `subscribe`, which feeds the observer and returns what ends that feed.
    static Observable Create(SubscribeFn subscribe) { return Observable(std::move(subscribe)); }

    // Raw subscription with an observer of your own (its exceptions are not guarded).
    Disposable Subscribe(ObserverPtr<T> observer) const {
        if (!subscribe_) {
            return Disposable();
        }
        try {
            return subscribe_(observer);
        } catch (...) {
            observer->OnError(std::current_exception());
            return Disposable();
        }
    }

    // Guarded subscription. onNext may take the value or nothing; onError gets the exception of a failed
    // stream (unhandled errors are logged); onCompleted runs when the stream ends.
    template <class OnNext>
    Disposable Subscribe(OnNext onNext) const {
        return Subscribe(std::move(onNext), nullptr, nullptr);
    }
    template <class OnNext>
    Disposable Subscribe(OnNext onNext, std::function<void(std::exception_ptr)> onError) const {
        return Subscribe(std::move(onNext), std::move(onError), nullptr);
    }
    template <class OnNext>
    Disposable Subscribe(OnNext onNext, std::function<void(std::exception_ptr)> onError,
                         std::function<void()> onCompleted) const {
        std::function<void(const T&)> next;
        if constexpr (!std::is_same_v<std::decay_t<OnNext>, std::nullptr_t>) {
            next = [f = std::move(onNext)](const T& value) mutable { detail::CallNext(f, value); };
        }
        auto observer = std::make_shared<detail::CallbackObserver<T>>(std::move(next), std::move(onError),
                                                                      std::move(onCompleted));
        observer->SetUpstream(Subscribe(ObserverPtr<T>(observer)));
        return Disposable(std::static_pointer_cast<IDisposable>(observer));
    }

    // Values for which pred holds.
    template <class Pred>
    Observable Where(Pred pred) const {
        return Lift<T>([pred](ObserverPtr<T> down) {
            return detail::Forward<T>(down, [pred](ObserverPtr<T>& d, const T& value) mutable {
                bool pass = false;
                try {
                    pass = pred(value);
                } catch (...) {
                    d->OnError(std::current_exception());
                    return;
                }
                if (pass) {
                    d->OnNext(value);
                }
            });
        });
    }

    // Each value mapped through f.
    template <class F, class R = std::decay_t<std::invoke_result_t<F&, const T&>>>
    Observable<R> Select(F f) const {
        return Lift<R>([f](ObserverPtr<R> down) {
            return detail::Forward<T>(down, [f](ObserverPtr<R>& d, const T& value) mutable {
                std::optional<R> mapped;
                try {
                    mapped.emplace(f(value));
                } catch (...) {
                    d->OnError(std::current_exception());
                    return;
                }
                d->OnNext(*mapped);
            });
        });
    }

    // Every value as Unit.
    Observable<Unit> AsUnit() const {
        return Select([](const T&) { return Unit{}; });
    }

    // The first `count` values, then completion (no values and immediate completion for count <= 0).
    Observable Take(std::int64_t count) const {
        auto src = *this;
        return Observable([src, count](ObserverPtr<T> down) -> Disposable {
            if (count <= 0) {
                down->OnCompleted();
                return Disposable();
            }
            auto left = std::make_shared<std::int64_t>(count);
            return src.Subscribe(detail::MakeObserver<T>(
                [down, left](const T& value) {
                    if (*left <= 0) {
                        return;
                    }
                    --*left;
                    down->OnNext(value);
                    if (*left == 0) {
                        down->OnCompleted();
                    }
                },
                [down, left](std::exception_ptr e) {
                    if (*left > 0) {
                        down->OnError(e);
                    }
                },
                [down, left] {
                    if (*left > 0) {
                        *left = 0;
                        down->OnCompleted();
                    }
                }));
        });
    }

    // The first value, then completion; an error when the stream ends without a value.
    Observable First() const {
        auto src = *this;
        return Observable([src](ObserverPtr<T> down) -> Disposable {
            auto done = std::make_shared<bool>(false);
            return src.Subscribe(detail::MakeObserver<T>(
                [down, done](const T& value) {
                    if (*done) {
                        return;
                    }
                    *done = true;
                    down->OnNext(value);
                    down->OnCompleted();
                },
                [down, done](std::exception_ptr e) {
                    if (!*done) {
                        *done = true;
                        down->OnError(e);
                    }
                },
                [down, done] {
                    if (!*done) {
                        *done = true;
                        down->OnError(
                            std::make_exception_ptr(std::logic_error("sequence contains no elements")));
                    }
                }));
        });
    }
    // The first value for which pred holds.
    template <class Pred>
    Observable First(Pred pred) const {
        return Where(std::move(pred)).First();
    }

    // Every value after the first `count`.
    Observable Skip(std::int64_t count) const {
        return Lift<T>([count](ObserverPtr<T> down) {
            auto left = std::make_shared<std::int64_t>(count);
            return detail::Forward<T>(down, [left](ObserverPtr<T>& d, const T& value) {
                if (*left > 0) {
                    --*left;
                    return;
                }
                d->OnNext(value);
            });
        });
    }

    // Values that differ (by ==) from the one before them; the first always passes.
    Observable DistinctUntilChanged() const {
        return Lift<T>([](ObserverPtr<T> down) {
            auto last = std::make_shared<std::optional<T>>();
            return detail::Forward<T>(down, [last](ObserverPtr<T>& d, const T& value) {
                if (last->has_value() && **last == value) {
                    return;
                }
                *last = value;
                d->OnNext(value);
            });
        });
    }

    // Values of both streams as they come; completes when both completed, fails on the first error.
    Observable Merge(const Observable& other) const {
        std::vector<Observable> sources{*this, other};
        return MergeAll(std::move(sources));
    }
    static Observable MergeAll(std::vector<Observable> sources) {
        return Observable([sources](ObserverPtr<T> down) -> Disposable {
            auto composite = std::make_shared<CompositeDisposable>();
            auto left = std::make_shared<std::size_t>(sources.size());
            auto stopped = std::make_shared<bool>(false);
            if (sources.empty()) {
                down->OnCompleted();
                return Disposable();
            }
            for (const auto& source : sources) {
                composite->Add(source.Subscribe(detail::MakeObserver<T>(
                    [down, stopped](const T& value) {
                        if (!*stopped) {
                            down->OnNext(value);
                        }
                    },
                    [down, stopped](std::exception_ptr e) {
                        if (!*stopped) {
                            *stopped = true;
                            down->OnError(e);
                        }
                    },
                    [down, stopped, left] {
                        if (!*stopped && --*left == 0) {
                            *stopped = true;
                            down->OnCompleted();
                        }
                    })));
            }
            return Disposable(composite);
        });
    }

    // The first value, then nothing until `seconds` of game time (scaled unless told) have passed.
    Observable ThrottleFirst(double seconds, TimeMode mode = TimeMode::Scaled) const {
        return Lift<T>([seconds, mode](ObserverPtr<T> down) {
            auto openAt = std::make_shared<std::optional<double>>();
            return detail::Forward<T>(down, [openAt, seconds, mode](ObserverPtr<T>& d, const T& value) {
                const double now = FrameScheduler::Main().Now(mode);
                if (openAt->has_value() && now < **openAt) {
                    return;
                }
                *openAt = now + seconds;
                d->OnNext(value);
            });
        });
    }

    // The first value, then nothing until `frames` more frames have begun.
    Observable ThrottleFirstFrame(std::int64_t frames) const {
        return Lift<T>([frames](ObserverPtr<T> down) {
            auto openAt = std::make_shared<std::optional<std::int64_t>>();
            return detail::Forward<T>(down, [openAt, frames](ObserverPtr<T>& d, const T& value) {
                const std::int64_t now = FrameScheduler::Main().Frame();
                if (openAt->has_value() && now < **openAt) {
                    return;
                }
                *openAt = now + frames;
                d->OnNext(value);
            });
        });
    }

    // Every value and the completion delivered `frames` frames later (counted as frame timers count);
    // errors pass at once. Disposing drops what is still pending.
    Observable DelayFrame(std::int64_t frames, FrameCountType type = FrameCountType::Update) const {
        auto src = *this;
        return Observable([src, frames, type](ObserverPtr<T> down) -> Disposable {
            auto pending = std::make_shared<CompositeDisposable>();
            auto& scheduler = FrameScheduler::Main();
            auto upstream = src.Subscribe(detail::MakeObserver<T>(
                [down, pending, frames, type, &scheduler](const T& value) {
                    pending->Add(
                        scheduler.ScheduleFrames(frames, type, [down, value] { down->OnNext(value); }));
                },
                [down, pending](std::exception_ptr e) {
                    pending->Dispose();
                    down->OnError(e);
                },
                [down, pending, frames, type, &scheduler] {
                    pending->Add(scheduler.ScheduleFrames(frames, type, [down] { down->OnCompleted(); }));
                }));
            return Disposable::Create([upstream, pending] {
                upstream.Dispose();
                pending->Dispose();
            });
        });
    }

    // The same stream; hides what the value came from (a subject, for example).
    Observable AsObservable() const { return *this; }

  private:
    // A stream that subscribes upstream with the observer `wrap(down)` builds.
    template <class R, class Wrap>
    Observable<R> Lift(Wrap wrap) const {
        auto src = *this;
        return Observable<R>(
            [src, wrap](ObserverPtr<R> down) { return src.Subscribe(wrap(std::move(down))); });
    }

    SubscribeFn subscribe_;
};

// Values of every stream given, as they come.
template <class T, class... Rest>
Observable<T> Merge(const Observable<T>& first, const Rest&... rest) {
    return Observable<T>::MergeAll({first, rest...});
}

// One value, then completion.
template <class T>
Observable<std::decay_t<T>> Return(T value) {
    using V = std::decay_t<T>;
    return Observable<V>([value](ObserverPtr<V> down) {
        down->OnNext(value);
        down->OnCompleted();
        return Disposable();
    });
}

// Immediate completion.
template <class T>
Observable<T> Empty() {
    return Observable<T>([](ObserverPtr<T> down) {
        down->OnCompleted();
        return Disposable();
    });
}

// Never emits, never ends.
template <class T>
Observable<T> Never() {
    return Observable<T>([](ObserverPtr<T>) { return Disposable(); });
}

}  // namespace engine::rx
