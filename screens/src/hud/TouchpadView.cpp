/*
 * Turns pointer events, keys and gamepad buttons into the same callbacks, so the receiver need not
 * know which device was used. Pointer down, up and drag events are forwarded to the stored
 * actions, while the swipe action is kept in the swipe detector. Update polls the keyboard and
 * gamepad and calls those same actions for swipes, presses and releases.
 */
#include <screens/hud/TouchpadView.h>

#include <engine/core/Log.h>
#include <engine/input/Input.h>
#include <engine/ui/EventSystem.h>
#include <engine/ui/UiSystem.h>

namespace doorzone {

void TouchpadView::SetSwipeAction(std::function<void(SwipeData)> action) {
    // The detector owns the swipe action, so without a detector the action is dropped and an error
    // is logged.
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

namespace doorzone {

void TouchpadView::Update() {
    using engine::input::GamepadButton;
    using engine::input::Input;
    using engine::input::Key;
    const bool left = Input::GetKeyDown(Key::Left) || Input::GetKeyDown(Key::A) ||
                      Input::GetGamepadButtonDown(GamepadButton::DpadLeft);
    const bool right = Input::GetKeyDown(Key::Right) || Input::GetKeyDown(Key::D) ||
                       Input::GetGamepadButtonDown(GamepadButton::DpadRight);
    // Left and right going down in the same frame cancel each other out. Right alone sends
    // SwipeData{true}, and left alone sends SwipeData{false}.
    if (left != right) {
        if (SwipeDetector* detector = _swipeDetector.Get(); detector != nullptr && detector->OnSwipe) {
            detector->OnSwipe(SwipeData{right});
        }
    }
    const bool press = Input::GetKeyDown(Key::Space) || Input::GetKeyDown(Key::Up) ||
                       Input::GetKeyDown(Key::W) || Input::GetGamepadButtonDown(GamepadButton::A);
    const bool release = Input::GetKeyUp(Key::Space) || Input::GetKeyUp(Key::Up) || Input::GetKeyUp(Key::W) ||
                         Input::GetGamepadButtonUp(GamepadButton::A);
    if (!press && !release) {
        return;
    }
    // A key press lands where a thumb would: the middle of the screen.
    engine::ui::PointerEventData data(engine::ui::EventSystem::current());
    data.position = engine::ui::UiSystem::ScreenSize() * 0.5f;
    // A quick tap can go down and up within one frame. The press is sent before the release, so
    // the receiver sees them in their natural order.
    if (press && _pointerDownAction) {
        _pointerDownAction(data);
    }
    if (release && _pointerUpAction) {
        _pointerUpAction(data);
    }
}

}  // namespace doorzone
