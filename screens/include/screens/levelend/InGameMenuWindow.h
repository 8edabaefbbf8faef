#pragma once

#include <simpleui/SelectionKeepingWindow.h>

#include <string>

namespace doorzone {

// Opened through the window signals (Esc or the pad's start button while riding). Its main-menu button is
// the default selection, and the selection mapper brings back the last one after a popup over it closes.
class InGameMenuWindow : public SimpleUi::SelectionKeepingWindow {
  public:
    std::string Name() const override { return "InGameMenu"; }

  protected:
    void AddControllers() override;
};

}  // namespace doorzone
