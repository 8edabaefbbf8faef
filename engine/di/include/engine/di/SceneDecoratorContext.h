#pragma once

#include <functional>
#include <memory>
#include <vector>

#include <engine/di/Installer.h>

namespace engine::di {

class DiContainer;

// Adds to another context's container instead of building one of its own, in three rounds the caller runs
// in order: the decorator bindings (which may rebind what the decorated context bound), the installers,
// then the late installers (which see everything the others bound).
//
//   SceneDecoratorContext extra;
//   extra.AddInstaller([](DiContainer& c) { c.Bind<IClock>().To<FakeClock>().AsSingle(); });
//   RimoUtils::RunSceneDecorator(extra, gameContainer);
class SceneDecoratorContext {
  public:
    using Install = std::function<void(DiContainer&)>;

    void AddDecoratorBinding(Install install);
    void AddInstaller(Install install);
    // An installer owned elsewhere; it must outlive the rounds.
    void AddInstaller(Installer& installer);
    void AddInstaller(std::unique_ptr<Installer> installer);
    void AddLateInstaller(Install install);

    // The container the rounds install into; a second call replaces it.
    void Initialize(DiContainer& container) { container_ = &container; }
    // Each round throws std::logic_error before Initialize.
    void InstallDecoratorBindings();
    void InstallInstallers();
    void InstallLateInstallers();

  private:
    void RunAll(const std::vector<Install>& round, const char* name);

    std::vector<Install> decoratorBindings_;
    std::vector<Install> installers_;
    std::vector<Install> lateInstallers_;
    std::vector<std::unique_ptr<Installer>> ownedInstallers_;
    DiContainer* container_ = nullptr;
};

}  // namespace engine::di
