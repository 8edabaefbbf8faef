#pragma once

#include <engine/core/Ref.h>
#include <engine/ui/CanvasGroup.h>
#include <engine/ui/RectTransform.h>
#include <engine/ui/Text.h>

#include <simpleui/CustomButton.h>
#include <simpleui/UiView.h>

namespace doorzone {

class GameWinView : public SimpleUi::UiView {
  public:
    // Its first four children are the titles, from the plainest to the grandest.
    engine::core::Ref<engine::ui::RectTransform> winTitle;
    engine::core::Ref<engine::ui::Text> x;
    engine::core::Ref<engine::ui::Text> moneyTotal;
    engine::core::Ref<SimpleUi::CustomButton> nextLevel;
    engine::core::Ref<engine::ui::CanvasGroup> canvasGroup;
};

}  // namespace doorzone
