#pragma once

#include <memory>

#include <engine/render/Texture.h>
#include <engine/ui/Graphic.h>
#include <engine/ui/LayoutElement.h>

namespace engine::ui {

// A filled rectangle: a solid colour, or a texture tinted by the colour, with optionally rounded corners.
class Image : public Graphic, public ILayoutSource {
  public:
    const std::shared_ptr<render::Texture>& texture() const { return texture_; }
    void SetTexture(std::shared_ptr<render::Texture> texture) { texture_ = std::move(texture); }
    // Part of the texture shown, in 0..1 with (0, 0) at the image's top-left.
    render::Rect uvRect{0.0f, 0.0f, 1.0f, 1.0f};
    // In canvas units; capped at half the shorter side when drawn.
    float cornerRadius = 0.0f;
    // Letterboxes the texture inside the rectangle instead of stretching it.
    bool preserveAspect = false;

    // Sizes the rectangle to the texture's pixels (nothing without a texture).
    void SetNativeSize();

    void Paint(render::UiDrawList& list, const GraphicPaint& paint) override;
    // Preferred size: the texture's pixels; no texture, nothing.
    LayoutSizes GetLayoutSizes() override;

  private:
    std::shared_ptr<render::Texture> texture_;
};

}  // namespace engine::ui
