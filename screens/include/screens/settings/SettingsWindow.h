#pragma once

#include <simpleui/ISelectableMapper.h>
#include <simpleui/WindowBase.h>
#include <simpleui/WindowRoles.h>

#include <string>

namespace doorzone {

// The settings popup over the main menu or the in-game menu, which stays visible under it. Its music
// switch is the default selection; the selection mapper brings back the last one on every return.
class SettingsWindow : public SimpleUi::WindowBase, public SimpleUi::IPopUp {
  public:
    std::string Name() const override { return "Settings"; }
    // Receives the selection mapper before the controllers are added.
    void Inject(engine::di::Injector& in) override;

  protected:
    void AddControllers() override;

  private:
    SimpleUi::ISelectableMapper* _selectableMapper = nullptr;
};

}  // namespace doorzone
