#pragma once

#include <exception>
#include <memory>

namespace engine::rx {

// Receives a stream's values, then at most one of error or completion; nothing arrives after either.
template <class T>
class IObserver {
  public:
    virtual ~IObserver() = default;
    virtual void OnNext(const T& value) = 0;
    virtual void OnError(std::exception_ptr error) = 0;
    virtual void OnCompleted() = 0;
};

template <class T>
using ObserverPtr = std::shared_ptr<IObserver<T>>;

}  // namespace engine::rx
