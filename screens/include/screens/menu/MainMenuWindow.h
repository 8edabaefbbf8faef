#pragma once

#include <simpleui/SelectionKeepingWindow.h>
#include <simpleui/WindowRoles.h>

#include <string>

namespace doorzone {

// The main menu; going back is refused while it is open. Its new-game button is the default selection.
class MainMenuWindow : public SimpleUi::SelectionKeepingWindow, public SimpleUi::INoneBack {
  public:
    std::string Name() const override { return "MainMenu"; }

  protected:
    void AddControllers() override;
};

}  // namespace doorzone
