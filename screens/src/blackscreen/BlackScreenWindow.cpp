/*
 * Attaches BlackScreenViewController, which does the window's work, to the black screen.
 */
#include <screens/blackscreen/BlackScreenWindow.h>

#include <screens/blackscreen/BlackScreenViewController.h>

namespace doorzone {

void BlackScreenWindow::AddControllers() {
    AddController<BlackScreenViewController>();
}

}  // namespace doorzone
