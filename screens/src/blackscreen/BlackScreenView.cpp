/*
 * Fades the black screen's image in or out and runs the caller's callback when the tween
 * completes, or at once when there is no image, so a scene load waiting on it can go on.
 */
#include <screens/blackscreen/BlackScreenView.h>

#include <engine/core/Log.h>
#include <engine/ui/UiTweens.h>

namespace doorzone {

void BlackScreenView::Show(std::function<void()> complete, bool isShow, float duration,
                           engine::render::Color color) {
    engine::ui::Image* target = image.Get();
    if (target == nullptr) {
        engine::core::Log().error("[BlackScreenView] The black screen has no image");
        if (complete) {
            complete();
        }
        return;
    }
    // A clear colour keeps the present one, and a colour sent with a hide is ignored.
    if (color != engine::render::Colors::Clear && isShow) {
        target->SetColor(color);
    }
    // Each fade starts from its opposite end, whatever alpha an earlier fade had reached.
    target->SetAlpha(isShow ? 0.0f : 1.0f);
    // The callback asks this reference again at the end, so a vanished image is skipped while
    // `complete` still runs.
    engine::core::Ref<engine::ui::Image> fading(*target);
    const engine::render::Color defaultColor = _defaultColor;
    engine::ui::Fade(*target, isShow ? 1.0f : 0.0f, duration)
        .SetUpdate(true)
        .OnComplete([fading, isShow, defaultColor, complete = std::move(complete)] {
            if (!isShow) {
                if (engine::ui::Image* done = fading.Get()) {
                    done->SetColor(defaultColor);
                }
            }
            if (complete) {
                complete();
            }
        });
}

}  // namespace doorzone
