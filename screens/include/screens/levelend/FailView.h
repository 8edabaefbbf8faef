/*
 * Carries the references through which FailViewController reaches the widgets of the failed-level
 * screen; it has no behaviour itself.
 */
#pragma once

#include <engine/core/Ref.h>
#include <engine/ui/CanvasGroup.h>

#include <simpleui/CustomButton.h>
#include <simpleui/UiView.h>

namespace doorzone {

class FailView : public SimpleUi::UiView {
  public:
    engine::core::Ref<SimpleUi::CustomButton> Restart;
    engine::core::Ref<engine::ui::CanvasGroup> canvasGroup;
};

}  // namespace doorzone
