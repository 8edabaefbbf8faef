#pragma once

#include <simpleui/WindowBase.h>

#include <string>

namespace doorzone {

// The riding HUD: speed, money and level, the first level's hints and the touch pad.
class GameHudWindow : public SimpleUi::WindowBase {
  public:
    // The name the window has always been registered under.
    std::string Name() const override { return "GetType"; }

  protected:
    void AddControllers() override;
};

}  // namespace doorzone
