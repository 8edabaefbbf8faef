/*
 * Gives the failed-level window its name, "Fail", and leaves adding its controllers to
 * AddControllers.
 */
#pragma once

#include <simpleui/WindowBase.h>

#include <string>

namespace doorzone {

class FailWindow : public SimpleUi::WindowBase {
  public:
    std::string Name() const override { return "Fail"; }

  protected:
    void AddControllers() override;
};

}  // namespace doorzone
