#pragma once

#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include <engine/core/Behaviour.h>
#include <engine/di/DiContainer.h>
#include <engine/di/Installer.h>

namespace engine::di {

// A scene's context: a behaviour whose object's name is the context name ("[GAME CONTEXT]"). Run() builds a
// container under the project context, runs the installers in adding order, injects every IInjectable of the
// scene, creates the eager bindings and initialises. With autoRun (the default) it runs by itself before its
// first frame; scene-loading code finds the others by name and runs them. It is disposed when its scene
// starts unloading, before the scene's objects are destroyed (or when its object is destroyed). While it
// runs, objects instantiated from templates into its scene are injected by it.
class SceneContext : public core::Behaviour {
  public:
    SceneContext();
    ~SceneContext() override;

    // Installers run by Run(). A MonoInstaller (or any Installer) owned elsewhere:
    void AddInstaller(Installer& installer);
    void AddInstaller(std::unique_ptr<Installer> installer);
    // A plain install function.
    void AddInstaller(std::function<void(DiContainer&)> install);

    bool autoRun() const { return autoRun_; }
    void SetAutoRun(bool autoRun) { autoRun_ = autoRun; }

    // Builds and starts the context. Errors propagate after the half-built context is disposed. A second Run
    // logs a warning and does nothing.
    void Run();
    bool IsRunning() const { return container_ != nullptr && !container_->IsDisposed(); }
    // The context name: its object's name.
    const std::string& Name() const;
    // Throws std::logic_error before Run.
    DiContainer& Container() const;
    // Disposes the container (roles, subscriptions, owned objects). Idempotent.
    void Dispose();

    // The first scene context of the loaded scenes (FindObjectsOfType order, inactive included) whose object
    // is named `name` (ordinal), or nullptr.
    static SceneContext* Find(std::string_view name);

  protected:
    void Start() override;
    void OnDestroy() override;

  private:
    std::vector<std::function<void(DiContainer&)>> installs_;
    std::vector<std::unique_ptr<Installer>> ownedInstallers_;
    std::unique_ptr<DiContainer> container_;
    bool autoRun_ = true;
    bool ran_ = false;
};

}  // namespace engine::di
