#pragma once

#include <engine/core/Behaviour.h>

namespace engine::di {

class DiContainer;

// Fills a container with bindings. A context sets Container() and then calls InstallBindings once.
class Installer {
  public:
    virtual ~Installer() = default;
    virtual void InstallBindings() = 0;

    // The container being installed into; valid during InstallBindings.
    DiContainer& Container() const { return *container_; }
    void SetContainer(DiContainer& container) { container_ = &container; }
    // Both steps at once, for an installer run by hand.
    void InstallInto(DiContainer& container) {
        SetContainer(container);
        InstallBindings();
    }

  private:
    DiContainer* container_ = nullptr;
};

// An installer that lives on a scene object (its fields are set where the scene is built); add it to the
// scene's SceneContext with AddInstaller.
class MonoInstaller : public core::Behaviour, public Installer {};

}  // namespace engine::di
