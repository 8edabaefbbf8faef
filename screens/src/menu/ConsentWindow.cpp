/*
 * Gives the consent window its single controller, which asks the question and returns the answer.
 */
#include <screens/menu/ConsentWindow.h>

#include <screens/menu/ConsentPopUpViewController.h>

namespace doorzone {

void ConsentWindow::AddControllers() {
    AddController<ConsentPopUpViewController>();
}

}  // namespace doorzone
