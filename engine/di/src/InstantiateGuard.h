#pragma once

#include <functional>

namespace engine::core {
class GameObject;
}

namespace engine::di {
class DiContainer;
}

namespace engine::di::detail {

// While alive, objects instantiated from templates are injected by `container` (InstantiatePrefab).
class InstantiateGuard {
  public:
    explicit InstantiateGuard(DiContainer& container);
    ~InstantiateGuard();
    InstantiateGuard(const InstantiateGuard&) = delete;
    InstantiateGuard& operator=(const InstantiateGuard&) = delete;
};

// Picks the container for objects instantiated outside any guard (the contexts set it).
void SetDefaultInjectionTarget(std::function<DiContainer*(core::GameObject&)> target);
// Installs the instantiate hook into the live engine once (again after an engine quit).
void EnsureInstantiateHook();

}  // namespace engine::di::detail
