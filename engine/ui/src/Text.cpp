/*
 * Measures and draws a string through the current renderer, with the same style for layout and
 * painting.
 */
#include <engine/ui/Text.h>

#include <limits>

#include <engine/render/Renderer.h>
#include <engine/ui/RectTransform.h>

namespace engine::ui {

Text::Text() {
    SetColor(render::Color{0.12f, 0.12f, 0.14f, 1.0f});
}

glm::vec2 Text::preferredSize() {
    // Wrapped text is measured against the current rect width, so its height depends on that width
    // being set first.
    const float width = style.wrap ? rectTransform().size().x : std::numeric_limits<float>::infinity();
    return render::Renderer::Current().MeasureText(text_, style, width);
}

void Text::Paint(render::UiDrawList& list, const GraphicPaint& paint) {
    if (text_.empty() || paint.color.a <= 0.0f) {
        return;
    }
    render::TextStyle scaled = style;
    scaled.fontSize = style.fontSize * paint.scale;
    list.DrawText(text_, scaled, paint.color, paint.rect);
}

LayoutSizes Text::GetLayoutSizes() {
    LayoutSizes sizes;
    render::TextStyle unwrapped = style;
    unwrapped.wrap = false;
    sizes.preferred = render::Renderer::Current().MeasureText(text_, unwrapped);
    if (style.wrap) {
        // Only the height follows the wrapping; the preferred width stays that of the unwrapped
        // text.
        sizes.preferred.y = preferredSize().y;
    }
    return sizes;
}

}  // namespace engine::ui
