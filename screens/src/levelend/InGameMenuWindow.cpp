/*
 * Gives the window its controller, added so that the selection is kept.
 */
#include <screens/levelend/InGameMenuWindow.h>

#include <screens/levelend/InGameMenuViewController.h>

namespace doorzone {

void InGameMenuWindow::AddControllers() {
    AddControllerKeepingSelection<InGameMenuViewController>();
}

}  // namespace doorzone
