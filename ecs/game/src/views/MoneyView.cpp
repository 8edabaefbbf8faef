/*
 * A pick-up that copies its value to its entity on linking, places itself beside its parent car
 * and hides once its trigger is entered.
 */
#include <ecs/game/views/MoneyView.h>

#include <ecs/Components.h>
#include <ecs/game/views/CarView.h>

#include <engine/core/GameObject.h>
#include <engine/core/Random.h>
#include <engine/di/DiContainer.h>
#include <engine/ecs/World.h>

namespace doorzone {

void MoneyView::Inject(engine::di::Injector& injector) {
    injector.Optional(_playerData);
}

void MoneyView::Link(engine::ecs::Entity entity) {
    LinkableView::Link(entity);
    entity.Get<MoneyComponent>().Value = money;
    SetPosition();
}

void MoneyView::SetPosition() {
    const CarView* car = GetComponentInParent<CarView>(true);
    if (car == nullptr) {
        return;
    }
    // The side comes from the car, so CarView::DetectSide must have run before this.
    const float x = car->side ? -kSideOffset : kSideOffset;
    const float z = engine::core::Random::Range(kNearestZ, kFarthestZ);
    transform().SetLocalPosition({x, kHeight, z});
}

void MoneyView::OnTriggerEnter(engine::physics::Collider& other) {
    InteractableView::OnTriggerEnter(other);
    // Hidden, not destroyed: AddMoneySystem uses the pick-up's link to find the car, and its
    // search includes inactive objects.
    gameObject().SetActive(false);
}

}  // namespace doorzone
