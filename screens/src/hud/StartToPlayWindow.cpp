/*
 * Gives the start window its single controller, which handles the start button.
 */
#include <screens/hud/StartToPlayWindow.h>

#include <screens/hud/StartToPlayViewController.h>

namespace doorzone {

void StartToPlayWindow::AddControllers() {
    AddController<StartToPlayViewController>();
}

}  // namespace doorzone
