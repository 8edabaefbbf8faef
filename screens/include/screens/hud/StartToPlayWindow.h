#pragma once

#include <simpleui/WindowBase.h>

#include <string>

namespace doorzone {

// The level's first window: one button that starts the ride.
class StartToPlayWindow : public SimpleUi::WindowBase {
  public:
    std::string Name() const override { return "StartToPlay"; }

  protected:
    void AddControllers() override;
};

}  // namespace doorzone
