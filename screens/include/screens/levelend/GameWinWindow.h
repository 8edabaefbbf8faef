/*
 * Gives the won-level window its name, "GameWin", and leaves adding its controllers to
 * AddControllers.
 */
#pragma once

#include <simpleui/WindowBase.h>

#include <string>

namespace doorzone {

class GameWinWindow : public SimpleUi::WindowBase {
  public:
    std::string Name() const override { return "GameWin"; }

  protected:
    void AddControllers() override;
};

}  // namespace doorzone
