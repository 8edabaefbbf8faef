/*
 * Passes touch pad input into the ECS world, where each handled event becomes a new entity with
 * one component holding its data. Initialize gives the view its four callbacks, and swipes,
 * presses and releases are dropped while _active is false.
 */
#include <screens/hud/TouchpadViewController.h>

#include <ecs/InputComponents.h>

namespace doorzone {

void TouchpadViewController::Inject(engine::di::Injector& in) {
    UiController::Inject(in);
    in(_world);
}

void TouchpadViewController::Initialize() {
    TouchpadView* view = View.Get();
    if (view == nullptr) {
        return;
    }
    view->SetDragAction([this](engine::ui::PointerEventData& e) { OnDrag(e); });
    view->SetPointerDownAction([this](engine::ui::PointerEventData& e) { OnPointerDown(e); });
    view->SetPointerUpAction([this](engine::ui::PointerEventData& e) { OnPointerUp(e); });
    view->SetSwipeAction([this](SwipeData swipe) { OnSwipe(swipe); });
}

void TouchpadViewController::OnSwipe(SwipeData swipe) {
    if (!_active) {
        return;
    }
    // A new entity for each event keeps two swipes in the same frame apart; on a shared entity the
    // second would overwrite the first.
    _world->GetOrAdd<SwipeComponent>(_world->NewEntity()).Value = swipe;
}

void TouchpadViewController::OnPointerDown(const engine::ui::PointerEventData& eventData) {
    if (!_active) {
        return;
    }
    _world->GetOrAdd<PointerDownComponent>(_world->NewEntity()).Position = eventData.position;
}

void TouchpadViewController::OnPointerUp(const engine::ui::PointerEventData& eventData) {
    if (!_active) {
        return;
    }
    _world->GetOrAdd<PointerUpComponent>(_world->NewEntity()).Position = eventData.position;
}

void TouchpadViewController::OnDrag(const engine::ui::PointerEventData& eventData) {
    auto& drag = _world->GetOrAdd<PointerDragComponent>(_world->NewEntity());
    // A drag stores the world position of the raycast hit with z dropped, while a press or release
    // stores the event's own position.
    const glm::vec3 hit = eventData.pointerCurrentRaycast.worldPosition;
    drag.Position = {hit.x, hit.y};
    drag.Delta = {0.0f, 0.0f};
}

}  // namespace doorzone
