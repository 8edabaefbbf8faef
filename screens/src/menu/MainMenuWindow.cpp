/*
 * Builds the main menu window and registers its controller's default selectable under the window's
 * name.
 */
#include <screens/menu/MainMenuWindow.h>

#include <screens/menu/MainMenuViewController.h>

#include <stdexcept>

namespace doorzone {

void MainMenuWindow::Inject(engine::di::Injector& in) {
    in(_selectableMapper);
    WindowBase::Inject(in);
}

void MainMenuWindow::AddControllers() {
    SimpleUi::IUiController* controller = nullptr;
    AddController<MainMenuViewController>(controller);
    auto* selectable = dynamic_cast<SimpleUi::IDefaultSelectable*>(controller);
    // The cast gives null when the controller does not implement IDefaultSelectable, and the throw
    // stops setup before that null is used.
    if (selectable == nullptr) {
        throw std::logic_error("[MainMenuWindow] The main menu's controller has no default selectable");
    }
    _selectableMapper->Register(Name(), selectable->DefaultSelectable());
}

}  // namespace doorzone
