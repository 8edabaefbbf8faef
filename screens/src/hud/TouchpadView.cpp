#include <screens/hud/TouchpadView.h>

#include <engine/core/Log.h>

namespace doorzone {

void TouchpadView::SetSwipeAction(std::function<void(SwipeData)> action) {
    if (SwipeDetector* detector = _swipeDetector.Get()) {
        detector->OnSwipe = std::move(action);
    } else {
        engine::core::Log().error("[TouchpadView] The touch pad has no swipe detector");
    }
}

void TouchpadView::OnPointerDown(engine::ui::PointerEventData& eventData) {
    if (_pointerDownAction) {
        _pointerDownAction(eventData);
    }
}

void TouchpadView::OnPointerUp(engine::ui::PointerEventData& eventData) {
    if (_pointerUpAction) {
        _pointerUpAction(eventData);
    }
}

void TouchpadView::OnDrag(engine::ui::PointerEventData& eventData) {
    if (_dragAction) {
        _dragAction(eventData);
    }
}

}  // namespace doorzone
