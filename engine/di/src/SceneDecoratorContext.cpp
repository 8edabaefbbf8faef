/*
 * Collects install functions in three lists and replays one list per round into the container
 * given to Initialize. Installer objects are wrapped as functions too, so RunAll treats all rounds
 * alike. Running a round does not empty its list, so repeating it installs everything again.
 */
#include <engine/di/SceneDecoratorContext.h>

#include <stdexcept>
#include <string>

namespace engine::di {

void SceneDecoratorContext::AddDecoratorBinding(Install install) {
    decoratorBindings_.push_back(std::move(install));
}

void SceneDecoratorContext::AddInstaller(Install install) {
    installers_.push_back(std::move(install));
}

void SceneDecoratorContext::AddInstaller(Installer& installer) {
    installers_.push_back([&installer](DiContainer& container) { installer.InstallInto(container); });
}

void SceneDecoratorContext::AddInstaller(std::unique_ptr<Installer> installer) {
    ownedInstallers_.push_back(std::move(installer));
    // Forwards to the reference overload. The installer stays at its address when the vector
    // grows, so the captured reference holds.
    AddInstaller(*ownedInstallers_.back());
}

void SceneDecoratorContext::AddLateInstaller(Install install) {
    lateInstallers_.push_back(std::move(install));
}

void SceneDecoratorContext::InstallDecoratorBindings() {
    RunAll(decoratorBindings_, "decorator bindings");
}

void SceneDecoratorContext::InstallInstallers() {
    RunAll(installers_, "installers");
}

void SceneDecoratorContext::InstallLateInstallers() {
    RunAll(lateInstallers_, "late installers");
}

void SceneDecoratorContext::RunAll(const std::vector<Install>& round, const char* name) {
    // Checked even when the round is empty, so a forgotten Initialize shows at once.
    if (container_ == nullptr) {
        throw std::logic_error(std::string("[SceneDecoratorContext] The ") + name +
                               " need a container: call Initialize first");
    }
    for (const auto& install : round) {
        install(*container_);
    }
}

}  // namespace engine::di
