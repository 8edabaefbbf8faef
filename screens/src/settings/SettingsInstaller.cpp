/*
 * Registers the settings window and the scene's sound objects with a dependency container.
 * InstallSettingsWindow needs a canvas to be bound beforehand, because it passes that canvas's
 * transform to the view binding, and it throws before binding anything when there is none.
 */
#include <screens/settings/SettingsInstaller.h>

#include <screens/settings/SceneMusic.h>
#include <screens/settings/SettingsView.h>
#include <screens/settings/SettingsViewController.h>
#include <screens/settings/SettingsWindow.h>
#include <screens/settings/UiClickSounds.h>

#include <simpleui/UiBindExtensions.h>

#include <engine/ui/Canvas.h>

#include <stdexcept>

namespace doorzone {

void InstallSettingsWindow(engine::di::DiContainer& container) {
    auto* canvas = container.TryResolve<engine::ui::Canvas>();
    if (canvas == nullptr) {
        throw std::logic_error("[SettingsInstaller] Bind the context's canvas before the settings window");
    }
    container.BindInterfacesAndSelfTo<SettingsWindow>().AsSingle();
    SimpleUi::BindUiView<SettingsViewController, SettingsView>(container, SettingsView::kTemplateName,
                                                               &canvas->transform());
}

void InstallSceneSound(engine::di::DiContainer& container, const std::string& track) {
    // NonLazy has both objects created without waiting for something to ask for them. The track
    // name fills SceneMusic's last constructor argument.
    container.BindInterfacesAndSelfTo<SceneMusic>().AsSingle().WithArguments(track).NonLazy();
    container.BindInterfacesAndSelfTo<UiClickSounds>().AsSingle().NonLazy();
}

}  // namespace doorzone
