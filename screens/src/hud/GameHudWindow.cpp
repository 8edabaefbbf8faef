/*
 * Builds the in-game window from three controllers, added in this order: the HUD, the education
 * view and the touch pad.
 */
#include <screens/hud/GameHudWindow.h>

#include <screens/hud/EducationViewController.h>
#include <screens/hud/HUDViewController.h>
#include <screens/hud/TouchpadViewController.h>

namespace doorzone {

void GameHudWindow::AddControllers() {
    AddController<HUDViewController>();
    AddController<EducationViewController>();
    AddController<TouchpadViewController>();
}

}  // namespace doorzone
