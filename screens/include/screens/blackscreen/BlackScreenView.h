#pragma once

#include <engine/core/Ref.h>
#include <engine/render/Color.h>
#include <engine/ui/Image.h>

#include <simpleui/UiView.h>

#include <functional>

namespace doorzone {

// The full-screen image that covers scene switches.
class BlackScreenView : public SimpleUi::UiView {
  public:
    using Interfaces = SimpleUi::UiView::Interfaces;
    using SimpleUi::UiView::Show;

    engine::core::Ref<engine::ui::Image> image;

    // Fades the image in (isShow) or out over `duration` seconds of unscaled time, so it also runs while the
    // level is paused. A colour other than (0, 0, 0, 0) is applied by a show; a finished hide puts the
    // default opaque black back. `complete` runs when the fade ends.
    void Show(std::function<void()> complete, bool isShow, float duration, engine::render::Color color);

    const engine::render::Color& DefaultColor() const { return _defaultColor; }

  private:
    engine::render::Color _defaultColor{0.0f, 0.0f, 0.0f, 1.0f};
};

}  // namespace doorzone
