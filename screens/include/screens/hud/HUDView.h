#pragma once

#include <engine/core/Ref.h>
#include <engine/ui/CanvasGroup.h>
#include <engine/ui/RectTransform.h>
#include <engine/ui/Text.h>

#include <simpleui/UiView.h>

namespace doorzone {

class HUDView : public SimpleUi::UiView {
  public:
    engine::core::Ref<engine::ui::Text> speed2;
    engine::core::Ref<engine::ui::Text> money2;
    engine::core::Ref<engine::ui::Text> level2;
    // The icons beside the speed and the money.
    engine::core::Ref<engine::ui::RectTransform> flame;
    engine::core::Ref<engine::ui::RectTransform> dollar;
    engine::core::Ref<engine::ui::CanvasGroup> canvasGroup;
    // The speed gauge's fill: its right anchor is the speed's share of the way from the lowest to the top
    // speed.
    engine::core::Ref<engine::ui::RectTransform> speedFill;
};

}  // namespace doorzone
