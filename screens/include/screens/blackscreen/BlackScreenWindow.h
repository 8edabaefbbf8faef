#pragma once

#include <simpleui/WindowBase.h>
#include <simpleui/WindowRoles.h>

#include <string>

namespace doorzone {

// The full-screen fade of the Project layer; a popup, so it stays over whatever is open beneath it.
class BlackScreenWindow : public SimpleUi::WindowBase, public SimpleUi::IPopUp {
  public:
    std::string Name() const override { return "BlackScreen"; }

  protected:
    void AddControllers() override;
};

}  // namespace doorzone
