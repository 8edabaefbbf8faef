#pragma once

#include <simpleui/SelectionKeepingWindow.h>
#include <simpleui/WindowRoles.h>

#include <string>

namespace doorzone {

// The settings popup over the main menu or the in-game menu, which stays visible under it. Its music
// switch is the default selection; the selection mapper brings back the last one on every return.
class SettingsWindow : public SimpleUi::SelectionKeepingWindow, public SimpleUi::IPopUp {
  public:
    std::string Name() const override { return "Settings"; }

  protected:
    void AddControllers() override;
};

}  // namespace doorzone
