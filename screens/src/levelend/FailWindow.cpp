/*
 * Gives the fail window its single controller, which handles the restart.
 */
#include <screens/levelend/FailWindow.h>

#include <screens/levelend/FailViewController.h>

namespace doorzone {

void FailWindow::AddControllers() {
    AddController<FailViewController>();
}

}  // namespace doorzone
