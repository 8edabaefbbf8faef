/*
 * Gives the window its controller, added so that the selection is kept.
 */
#include <screens/menu/MainMenuWindow.h>

#include <screens/menu/MainMenuViewController.h>

namespace doorzone {

void MainMenuWindow::AddControllers() {
    AddControllerKeepingSelection<MainMenuViewController>();
}

}  // namespace doorzone
