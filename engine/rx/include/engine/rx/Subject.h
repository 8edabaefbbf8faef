#pragma once

#include <cstdint>
#include <exception>
#include <memory>
#include <optional>
#include <utility>
#include <vector>

#include <engine/rx/Observable.h>

namespace engine::rx {

namespace detail {

// Shared state of the subjects. Subscribers added while a value is delivered receive the next one; a
// subscriber removed meanwhile receives nothing more. An observer that throws is logged and stays subscribed.
template <class T>
class SubjectState : public std::enable_shared_from_this<SubjectState<T>> {
  public:
    enum class Replay { None, Last };

    explicit SubjectState(Replay replay) : replay_(replay) {}

    Disposable Subscribe(ObserverPtr<T> observer) {
        if (error_) {
            observer->OnError(error_);
            return Disposable();
        }
        if (replay_ == Replay::Last && last_.has_value()) {
            Deliver(*observer, *last_);
        }
        if (completed_) {
            observer->OnCompleted();
            return Disposable();
        }
        const std::uint64_t id = nextId_++;
        entries_.push_back(Entry{id, std::move(observer)});
        std::weak_ptr<SubjectState> weak = this->shared_from_this();
        return Disposable::Create([weak, id] {
            if (auto state = weak.lock()) {
                state->Remove(id);
            }
        });
    }

    void OnNext(const T& value) {
        if (completed_ || error_) {
            return;
        }
        if (replay_ == Replay::Last) {
            last_ = value;
        }
        ++depth_;
        const std::size_t count = entries_.size();
        for (std::size_t i = 0; i < count; ++i) {
            // Copied: the observer may unsubscribe itself (or others) while it runs.
            ObserverPtr<T> observer = entries_[i].observer;
            if (observer) {
                Deliver(*observer, value);
            }
        }
        --depth_;
        Compact();
    }

    void OnError(std::exception_ptr error) {
        if (completed_ || error_) {
            return;
        }
        error_ = error;
        for (auto& observer : TakeAll()) {
            observer->OnError(error);
        }
    }

    void OnCompleted() {
        if (completed_ || error_) {
            return;
        }
        completed_ = true;
        for (auto& observer : TakeAll()) {
            observer->OnCompleted();
        }
    }

    bool HasObservers() const {
        for (const auto& entry : entries_) {
            if (entry.observer) {
                return true;
            }
        }
        return false;
    }
    const std::optional<T>& Last() const { return last_; }
    void SetLast(T value) { last_ = std::move(value); }
    bool IsStopped() const { return completed_ || error_ != nullptr; }

  private:
    struct Entry {
        std::uint64_t id;
        ObserverPtr<T> observer;
    };

    static void Deliver(IObserver<T>& observer, const T& value) {
        try {
            observer.OnNext(value);
        } catch (...) {
            LogException("subscriber failed", std::current_exception());
        }
    }

    void Remove(std::uint64_t id) {
        for (auto& entry : entries_) {
            if (entry.id == id) {
                entry.observer = nullptr;
            }
        }
        Compact();
    }

    void Compact() {
        if (depth_ == 0) {
            std::erase_if(entries_, [](const Entry& e) { return !e.observer; });
        }
    }

    std::vector<ObserverPtr<T>> TakeAll() {
        std::vector<ObserverPtr<T>> observers;
        for (auto& entry : entries_) {
            if (entry.observer) {
                observers.push_back(std::move(entry.observer));
            }
        }
        Compact();
        return observers;
    }

    Replay replay_;
    std::vector<Entry> entries_;
    std::optional<T> last_;
    std::exception_ptr error_;
    std::uint64_t nextId_ = 1;
    int depth_ = 0;
    bool completed_ = false;
};

template <class T, class Derived>
class SubjectBase {
  public:
    // Pushes value to every current subscriber (nothing after completion or error).
    void OnNext(const T& value) { state_->OnNext(value); }
    // Ends the stream with an error; later subscribers get the error at once.
    void OnError(std::exception_ptr error) { state_->OnError(error); }
    // Ends the stream; later subscribers get the completion at once.
    void OnCompleted() { state_->OnCompleted(); }
    bool HasObservers() const { return state_->HasObservers(); }
    bool IsStopped() const { return state_->IsStopped(); }

    // The subject as a plain stream; it stays valid (silent) after the subject is gone.
    Observable<T> AsObservable() const {
        std::weak_ptr<SubjectState<T>> weak = state_;
        return Observable<T>([weak](ObserverPtr<T> observer) -> Disposable {
            if (auto state = weak.lock()) {
                return state->Subscribe(std::move(observer));
            }
            return Disposable();
        });
    }
    template <class... Callbacks>
    Disposable Subscribe(Callbacks&&... callbacks) const {
        return AsObservable().Subscribe(std::forward<Callbacks>(callbacks)...);
    }

  protected:
    explicit SubjectBase(typename SubjectState<T>::Replay replay)
        : state_(std::make_shared<SubjectState<T>>(replay)) {}

    std::shared_ptr<SubjectState<T>> state_;
};

}  // namespace detail

// Pushes values to the subscribers it has at that moment.
template <class T>
class Subject : public detail::SubjectBase<T, Subject<T>> {
  public:
    Subject() : detail::SubjectBase<T, Subject<T>>(detail::SubjectState<T>::Replay::None) {}
};

// Holds a current value: a new subscriber receives it at once, then every later value.
template <class T>
class BehaviorSubject : public detail::SubjectBase<T, BehaviorSubject<T>> {
  public:
    explicit BehaviorSubject(T initial)
        : detail::SubjectBase<T, BehaviorSubject<T>>(detail::SubjectState<T>::Replay::Last) {
        this->state_->SetLast(std::move(initial));
    }
    // The current value.
    const T& Value() const { return *this->state_->Last(); }
};

// Replays the latest value (if any) to each new subscriber, then every later value.
template <class T>
class ReplaySubject : public detail::SubjectBase<T, ReplaySubject<T>> {
  public:
    ReplaySubject() : detail::SubjectBase<T, ReplaySubject<T>>(detail::SubjectState<T>::Replay::Last) {}
    // The latest value, if one was pushed.
    const std::optional<T>& Latest() const { return this->state_->Last(); }
};

}  // namespace engine::rx
