#pragma once

#include <engine/di/DiContainer.h>
#include <engine/di/Installer.h>

#include <simpleui/EWindowLayer.h>

namespace SimpleUi {

// Binds one context's window framework: the selection mapper (order -1001) and the window stack (order
// -1000), both eager, a WindowState and the window signals of `windowLayer`. Both managers subscribe before
// any initialiser of default order runs, so an initialiser may open the first window at once.
class SimpleUiInstaller : public engine::di::MonoInstaller {
  public:
    EWindowLayer windowLayer = EWindowLayer::Local;

    void InstallBindings() override;
    // The same bindings, for contexts without a scene object (the project context).
    static void Install(engine::di::DiContainer& container, EWindowLayer windowLayer);
};

}  // namespace SimpleUi
