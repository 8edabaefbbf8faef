/*
 * Gives the splash window its name, "SplashScreen", and leaves adding its controllers to
 * AddControllers.
 */
#pragma once

#include <simpleui/WindowBase.h>

#include <string>

namespace doorzone {

class SplashScreenWindow : public SimpleUi::WindowBase {
  public:
    std::string Name() const override { return "SplashScreen"; }

  protected:
    void AddControllers() override;
};

}  // namespace doorzone
