/*
 * Binds the window stack, the selection manager, the window state and the window signals of one
 * layer. InstallBindings hands its own container and layer to Install, which does the work.
 */
#include <simpleui/SimpleUiInstaller.h>

#include <simpleui/UiBindExtensions.h>
#include <simpleui/UiSelectableMapperManager.h>
#include <simpleui/WindowState.h>
#include <simpleui/WindowsController.h>

namespace SimpleUi {

void SimpleUiInstaller::InstallBindings() {
    Install(Container(), windowLayer);
}

void SimpleUiInstaller::Install(engine::di::DiContainer& container, EWindowLayer windowLayer) {
    // One step ahead of WindowsController, so that the focus subscription is in place before the
    // stack reacts to an open signal.
    container.BindExecutionOrder<UiSelectableMapperManager>(-1001);
    container.BindInterfacesAndSelfTo<UiSelectableMapperManager>()
        .AsSingle()
        .WithArguments(windowLayer)
        .NonLazy();
    container.BindExecutionOrder<WindowsController>(-1000);
    container.BindInterfacesAndSelfTo<WindowsController>().AsSingle().WithArguments(windowLayer).NonLazy();
    container.BindInterfacesAndSelfTo<WindowState>().AsSingle();
    BindUiSignals(container, windowLayer);
}

}  // namespace SimpleUi
