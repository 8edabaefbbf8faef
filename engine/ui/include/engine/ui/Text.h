#pragma once

#include <string>

#include <engine/render/TextLayout.h>
#include <engine/ui/Graphic.h>
#include <engine/ui/LayoutElement.h>

namespace engine::ui {

// A text label drawn with the renderer's fonts (DejaVu Sans in windows; fixed metrics headless).
class Text : public Graphic, public ILayoutSource {
  public:
    Text();

    const std::string& text() const { return text_; }
    void SetText(std::string text) { text_ = std::move(text); }
    // Size, style, alignment, wrapping and line spacing; the font size is in canvas units.
    render::TextStyle style;

    // Width and height of the text laid out in the current rectangle's width (unbounded without wrapping).
    glm::vec2 preferredSize();

    void Paint(render::UiDrawList& list, const GraphicPaint& paint) override;
    // Preferred size: the unwrapped text's size (wrapping text prefers its rectangle's width).
    LayoutSizes GetLayoutSizes() override;

  private:
    std::string text_;
};

}  // namespace engine::ui
