/*
 * Gives the splash window its single controller, which moves on to the main menu.
 */
#include <screens/menu/SplashScreenWindow.h>

#include <screens/menu/SplashScreenViewController.h>

namespace doorzone {

void SplashScreenWindow::AddControllers() {
    AddController<SplashScreenViewController>();
}

}  // namespace doorzone
