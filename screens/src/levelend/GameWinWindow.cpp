/*
 * Gives the win window its single controller, which settles and shows the result.
 */
#include <screens/levelend/GameWinWindow.h>

#include <screens/levelend/GameWinViewController.h>

namespace doorzone {

void GameWinWindow::AddControllers() {
    AddController<GameWinViewController>();
}

}  // namespace doorzone
