#pragma once

#include <simpleui/ISelectableMapper.h>
#include <simpleui/WindowBase.h>
#include <simpleui/WindowRoles.h>

#include <string>

namespace doorzone {

// The main menu; going back is refused while it is open. Its new-game button is the default selection.
class MainMenuWindow : public SimpleUi::WindowBase, public SimpleUi::INoneBack {
  public:
    std::string Name() const override { return "MainMenu"; }
    // Receives the selection mapper before the controllers are added.
    void Inject(engine::di::Injector& in) override;

  protected:
    // Adds the controller and registers its default selectable under "MainMenu".
    void AddControllers() override;

  private:
    SimpleUi::ISelectableMapper* _selectableMapper = nullptr;
};

}  // namespace doorzone
