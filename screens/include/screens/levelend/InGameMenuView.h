#pragma once

#include <engine/core/Ref.h>

#include <engine/ui/Text.h>

#include <simpleui/CustomButton.h>
#include <simpleui/UiView.h>

namespace doorzone {

class InGameMenuView : public SimpleUi::UiView {
  public:
    engine::core::Ref<SimpleUi::CustomButton> Continue;
    engine::core::Ref<SimpleUi::CustomButton> GoMenu;
    engine::core::Ref<SimpleUi::CustomButton> SaveGame;
    engine::core::Ref<SimpleUi::CustomButton> Settings;
    // The line under the buttons: the way back to the ride (kHint), or how the last save went.
    engine::core::Ref<engine::ui::Text> Note;
    static constexpr const char* kHint = "Esc to continue";
};

}  // namespace doorzone
