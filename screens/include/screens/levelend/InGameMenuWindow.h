#pragma once

#include <simpleui/ISelectableMapper.h>
#include <simpleui/WindowBase.h>

#include <string>

namespace doorzone {

// Opened through the window signals (Esc or the pad's start button while riding). Its main-menu button is
// the default selection, and the selection mapper brings back the last one after a popup over it closes.
class InGameMenuWindow : public SimpleUi::WindowBase {
  public:
    std::string Name() const override { return "InGameMenu"; }
    // Receives the selection mapper before the controllers are added.
    void Inject(engine::di::Injector& in) override;

  protected:
    void AddControllers() override;

  private:
    SimpleUi::ISelectableMapper* _selectableMapper = nullptr;
};

}  // namespace doorzone
