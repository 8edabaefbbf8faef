/*
 * Draws a rectangle with an optional texture and reports the texture's size to layout. Only the
 * part chosen by uvRect counts: a 256-pixel width with a uvRect width of 0.5 gives 128.
 */
#include <engine/ui/Image.h>

#include <engine/ui/RectTransform.h>

namespace engine::ui {

void Image::SetNativeSize() {
    if (!texture_) {
        return;
    }
    rectTransform().SetSizeDelta({static_cast<float>(texture_->Width()) * uvRect.width,
                                  static_cast<float>(texture_->Height()) * uvRect.height});
}

void Image::Paint(render::UiDrawList& list, const GraphicPaint& paint) {
    render::Rect rect = paint.rect;
    if (preserveAspect && texture_ && texture_->Width() > 0 && texture_->Height() > 0 && rect.height > 0.0f) {
        const float aspect = (static_cast<float>(texture_->Width()) * uvRect.width) /
                             (static_cast<float>(texture_->Height()) * uvRect.height);
        // For a square texture in a 200x100 rect, 2 is greater than 1, so the width shrinks to 100
        // and x moves by 50 to stay centred. A rect that is too tall loses height in the same way.
        if (rect.width / rect.height > aspect) {
            const float width = rect.height * aspect;
            rect.x += (rect.width - width) * 0.5f;
            rect.width = width;
        } else {
            const float height = rect.width / aspect;
            rect.y += (rect.height - height) * 0.5f;
            rect.height = height;
        }
    }
    list.DrawRect(rect, paint.color, cornerRadius * paint.scale, texture_.get(), uvRect);
}

LayoutSizes Image::GetLayoutSizes() {
    LayoutSizes sizes;
    if (texture_) {
        sizes.preferred = {static_cast<float>(texture_->Width()) * uvRect.width,
                           static_cast<float>(texture_->Height()) * uvRect.height};
    }
    return sizes;
}

}  // namespace engine::ui
