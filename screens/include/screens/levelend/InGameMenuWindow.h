#pragma once

#include <simpleui/WindowBase.h>

#include <string>

namespace doorzone {

// Opened through the window signals (Esc or the pad's start button while riding).
class InGameMenuWindow : public SimpleUi::WindowBase {
  public:
    std::string Name() const override { return "InGameMenu"; }

  protected:
    void AddControllers() override;
};

}  // namespace doorzone
