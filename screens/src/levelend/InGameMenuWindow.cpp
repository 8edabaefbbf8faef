/*
 * Builds the in-level menu window and registers its controller's default button under the window's
 * name. The mapper must be injected before AddControllers runs, because it is used there.
 */
#include <screens/levelend/InGameMenuWindow.h>

#include <screens/levelend/InGameMenuViewController.h>

namespace doorzone {

void InGameMenuWindow::Inject(engine::di::Injector& in) {
    in(_selectableMapper);
    WindowBase::Inject(in);
}

void InGameMenuWindow::AddControllers() {
    SimpleUi::IUiController* controller = nullptr;
    AddController<InGameMenuViewController>(controller);
    _selectableMapper->Register(Name(),
                                dynamic_cast<InGameMenuViewController&>(*controller).DefaultSelectable());
}

}  // namespace doorzone
