#pragma once

#include <engine/core/Ref.h>
#include <engine/ui/Canvas.h>
#include <engine/ui/Image.h>

#include <simpleui/UiView.h>

#include <functional>

namespace doorzone {

// A dimming overlay with its own canvas; focused objects are lifted above its backdrop.
class FocusView : public SimpleUi::UiView {
  public:
    static constexpr float kFocusAlpha = 0.75f;
    static constexpr float kFadeDuration = 0.2f;

    engine::core::Ref<engine::ui::Canvas> canvas;
    engine::core::Ref<engine::ui::Image> image;

    // Stops a running backdrop fade, then fades to kFocusAlpha (in) or 0; `done` (if any) runs at the end.
    void Fade(bool in, std::function<void()> done = nullptr);
};

}  // namespace doorzone
