#include <screens/common/MenuKeyHandler.h>

#include <screens/common/UiExtensions.h>
#include <screens/hud/GameHudWindow.h>
#include <screens/levelend/InGameMenuViewController.h>
#include <screens/levelend/InGameMenuWindow.h>
#include <screens/menu/ConsentPopUpViewController.h>
#include <screens/menu/ConsentWindow.h>
#include <screens/menu/MainMenuViewController.h>
#include <screens/menu/MainMenuWindow.h>

#include <engine/input/Input.h>

#include <simpleui/SignalExtensions.h>
#include <simpleui/WindowRoles.h>

namespace doorzone {

void MenuKeyHandler::Inject(engine::di::Injector& in) {
    in(_container);
    in(_signalBus);
    in.Local(_windows);
}

void MenuKeyHandler::Tick() {
    using engine::input::Input;
    if (Input::GetKeyDown(engine::input::Key::Escape) ||
        Input::GetGamepadButtonDown(engine::input::GamepadButton::Start) ||
        Input::GetGamepadButtonDown(engine::input::GamepadButton::Back)) {
        OnBackKey();
    } else if (Input::windowHidden()) {
        PauseRide();
    }
}

// The scene's top window, or none while the scene has no window or a project-wide one (the black screen)
// is up, when neither key nor hidden window may act on the scene.
SimpleUi::IWindow* MenuKeyHandler::TopSceneWindow() const {
    if (_windows == nullptr || _windows->Windows().empty()) {
        return nullptr;
    }
    if (engine::di::DiContainer* parent = _container->Parent()) {
        if (auto* project = parent->TryResolve<SimpleUi::IWindowsController>();
            project != nullptr && !project->Windows().empty()) {
            return nullptr;
        }
    }
    return _windows->Windows().back();
}

// A ride left in a hidden window (a background tab, a minimised window) waits in the in-game menu.
void MenuKeyHandler::PauseRide() {
    if (dynamic_cast<GameHudWindow*>(TopSceneWindow()) != nullptr &&
        _container->HasBinding<InGameMenuWindow>()) {
        SimpleUi::OpenWindow<InGameMenuWindow>(*_signalBus, SimpleUi::EWindowLayer::Local);
    }
}

void MenuKeyHandler::OnBackKey() {
    SimpleUi::IWindow* top = TopSceneWindow();
    if (top == nullptr) {
        return;
    }
    if (dynamic_cast<GameHudWindow*>(top) != nullptr) {
        PauseRide();
    } else if (dynamic_cast<InGameMenuWindow*>(top) != nullptr) {
        _container->Resolve<InGameMenuViewController>().Continue();
    } else if (dynamic_cast<MainMenuWindow*>(top) != nullptr) {
        if (_container->HasBinding<ConsentWindow>() && _container->HasBinding<MainMenuViewController>()) {
            MainMenuViewController* menu = &_container->Resolve<MainMenuViewController>();
            UiExtensions::OpenQuestionPopUp(*_signalBus, kQuitQuestion, [menu](bool yes) {
                if (yes) {
                    menu->Exit();
                }
            });
        }
    } else if (dynamic_cast<ConsentWindow*>(top) != nullptr &&
               _container->HasBinding<ConsentPopUpViewController>()) {
        // The back key answers the question with no, as a desktop dialog's Esc does.
        _container->Resolve<ConsentPopUpViewController>().Confirm(false);
    } else if (dynamic_cast<SimpleUi::IPopUp*>(top) != nullptr) {
        SimpleUi::BackWindow(*_signalBus, SimpleUi::EWindowLayer::Local);
    }
}

}  // namespace doorzone
