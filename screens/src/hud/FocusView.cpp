/*
 * Fades the backdrop image in or out and reports the end through an optional callback, which runs
 * at once when there is no image.
 */
#include <screens/hud/FocusView.h>

#include <engine/tween/Tweens.h>
#include <engine/ui/UiTweens.h>

namespace doorzone {

void FocusView::Fade(bool in, std::function<void()> done) {
    engine::ui::Image* backdrop = image.Get();
    if (backdrop == nullptr) {
        if (done) {
            done();
        }
        return;
    }
    engine::tween::Kill(*backdrop);
    engine::ui::Fade(*backdrop, in ? kFocusAlpha : 0.0f, kFadeDuration).SetUpdate(true).OnComplete([done] {
        if (done) {
            done();
        }
    });
}

}  // namespace doorzone
