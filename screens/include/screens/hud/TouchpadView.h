#pragma once

#include <ecs/SwipeData.h>
#include <ecs/game/systems/SwipeDetector.h>

#include <engine/core/Ref.h>
#include <engine/ui/EventData.h>
#include <engine/ui/EventHandlers.h>

#include <simpleui/UiView.h>

#include <functional>

namespace doorzone {

// A full-screen pointer surface under the HUD: hands every press, release and drag it receives to the
// stored callbacks. Its swipe detector reads the touches while the view is shown. Keys and pads ride too:
// Space, Up, W or the pad's A press (and release); Left/Right, A/D or the d-pad swipe.
class TouchpadView : public SimpleUi::UiView,
                     public engine::ui::IPointerDownHandler,
                     public engine::ui::IPointerUpHandler,
                     public engine::ui::IDragHandler {
  public:
    using PointerAction = std::function<void(engine::ui::PointerEventData&)>;

    engine::core::Ref<SwipeDetector> _swipeDetector;

    void SetDragAction(PointerAction action) { _dragAction = std::move(action); }
    void SetPointerDownAction(PointerAction action) { _pointerDownAction = std::move(action); }
    void SetPointerUpAction(PointerAction action) { _pointerUpAction = std::move(action); }
    // Stored in the detector's OnSwipe.
    void SetSwipeAction(std::function<void(SwipeData)> action);

    void OnPointerDown(engine::ui::PointerEventData& eventData) override;
    void OnPointerUp(engine::ui::PointerEventData& eventData) override;
    void OnDrag(engine::ui::PointerEventData& eventData) override;

  protected:
    void Update() override;

  private:
    PointerAction _dragAction;
    PointerAction _pointerDownAction;
    PointerAction _pointerUpAction;
};

}  // namespace doorzone
