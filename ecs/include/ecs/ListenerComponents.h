#pragma once

#include <functional>

namespace doorzone {

// Family of components that hold a callback for systems to invoke.
struct IListener {};

// Called with true when IsAvailableComponent was added, false when it was removed.
struct IsAvailableListenerComponent : IListener {
    std::function<void(bool)> Value;
};

// Called with a new T; empty unless someone sets it.
template <class T>
struct ListenerComponent : IListener {
    std::function<void(T)> Action;
};

}  // namespace doorzone
