#pragma once

#include <engine/core/GameObject.h>
#include <engine/core/Ref.h>
#include <engine/ui/CanvasGroup.h>
#include <engine/ui/Text.h>

#include <simpleui/CustomButton.h>
#include <simpleui/UiView.h>

namespace doorzone {

// The view of the yes/no question popup.
class ConsentPopUpTarget : public SimpleUi::UiView {
  public:
    engine::core::Ref<engine::ui::Text> Title;
    engine::core::Ref<SimpleUi::CustomButton> Yes;
    engine::core::Ref<SimpleUi::CustomButton> No;
    // Fades the whole popup.
    engine::core::Ref<engine::ui::CanvasGroup> canvasGroup;
    // Blocks pointer input while active (during the fades).
    engine::core::Ref<engine::core::GameObject> blockMouse;
};

}  // namespace doorzone
