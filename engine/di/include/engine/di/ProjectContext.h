#pragma once

#include <functional>
#include <memory>

#include <engine/di/DiContainer.h>
#include <engine/di/Installer.h>

namespace engine::di {

// The context that lives for the whole run: built once (on first need, or by Instance()) from the
// registered installers in registration order, ticked before every scene context, disposed when the engine
// quits, after every scene context. Its container's name is "ProjectContext".
class ProjectContext {
  public:
    using InstallerFactory = std::function<std::unique_ptr<Installer>()>;

    // Adds an installer class to the list the project context is built from (kept across engines, so an
    // application registers once).
    static void RegisterInstaller(InstallerFactory factory);
    template <class T>
    static void RegisterInstaller() {
        RegisterInstaller([] { return std::unique_ptr<Installer>(std::make_unique<T>()); });
    }
    // Adds a plain install function (for static installers such as
    // CommonPlayerDataInstaller::InstallServices).
    static void RegisterInstall(std::function<void(DiContainer&)> install);
    // Forgets every registration (tests).
    static void ClearInstallers();

    // The project context of the live engine, built now if needed. Build errors propagate (and the next
    // call tries again).
    static ProjectContext& Instance();
    static bool HasInstance();
    // Disposes the project context (after every scene context); the next Instance() builds a new one.
    static void Reset();

    DiContainer& Container() { return container_; }

    ProjectContext();
    ~ProjectContext();
    ProjectContext(const ProjectContext&) = delete;
    ProjectContext& operator=(const ProjectContext&) = delete;

  private:
    void Build();

    DiContainer container_;
    std::vector<std::unique_ptr<Installer>> installers_;
};

}  // namespace engine::di
