/*
 * Gives the window its controller, added so that the selection is kept.
 */
#include <screens/settings/SettingsWindow.h>

#include <screens/settings/SettingsViewController.h>

namespace doorzone {

void SettingsWindow::AddControllers() {
    AddControllerKeepingSelection<SettingsViewController>();
}

}  // namespace doorzone
