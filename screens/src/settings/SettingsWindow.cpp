/*
 * Creates the window's controller and registers its music toggle as the default selection under
 * the window's name, which the mapper accepts only once until unregistered.
 */
#include <screens/settings/SettingsWindow.h>

#include <screens/settings/SettingsViewController.h>

namespace doorzone {

void SettingsWindow::Inject(engine::di::Injector& in) {
    in(_selectableMapper);
    WindowBase::Inject(in);
}

void SettingsWindow::AddControllers() {
    SimpleUi::IUiController* controller = nullptr;
    AddController<SettingsViewController>(controller);
    _selectableMapper->Register(Name(),
                                dynamic_cast<SettingsViewController&>(*controller).DefaultSelectable());
}

}  // namespace doorzone
