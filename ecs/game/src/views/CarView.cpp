#include <ecs/game/views/CarView.h>

#include "ParentUnder.h"

#include <ecs/Components.h>
#include <ecs/game/views/MoneyView.h>

#include <engine/core/GameObject.h>
#include <engine/core/Random.h>
#include <engine/ecs/World.h>
#include <engine/physics/BoxCollider.h>
#include <engine/tween/Tweens.h>

namespace doorzone {

namespace {

// The scene's parent of every car, found once.
engine::core::Ref<engine::core::GameObject> gCars;

// A car keeps its pick-up when the draw is at or above this.
constexpr float kHideMoneyBelow = 0.85f;

}  // namespace

void CarView::Link(engine::ecs::Entity entity) {
    LinkableView::Link(entity);
    ParentUnder(gameObject(), "[CARS]", gCars);
    side = DetectSide(entity);
    const std::size_t doorIndex = side ? 0 : 1;
    engine::core::Transform* variant =
        transform().childCount() > 0 ? PickVariant(transform().GetChild(0)) : nullptr;
    if (variant != nullptr) {
        // The door on the pavement side never meets the rider: its trigger stays out of the physics world
        // (thousands of cars spawn in one frame).
        if (variant->childCount() > 1) {
            if (auto* far = variant->GetChild(1 - doorIndex)
                                .gameObject()
                                .GetComponent<engine::physics::BoxCollider>()) {
                far->SetEnabled(false);
            }
        }
        variant->gameObject().SetActive(true);
    }
    door = variant != nullptr && variant->childCount() > doorIndex ? &variant->GetChild(doorIndex) : nullptr;
    // The pick-up is kept with probability 0.15; a template may hold it switched off until then.
    KeepPickUp(engine::core::Random::value() >= kHideMoneyBelow);
}

engine::core::Transform* CarView::PickVariant(engine::core::Transform& variants) {
    const int count = static_cast<int>(parts ? parts->VariantCount() : variants.childCount());
    const int index = engine::core::Random::Range(0, count);
    if (index >= count) {
        return nullptr;
    }
    if (!parts) {
        return &variants.GetChild(static_cast<std::size_t>(index));
    }
    if (variants.childCount() == 0) {
        return &parts->BuildVariant(variants, static_cast<std::size_t>(index)).transform();
    }
    return &variants.GetChild(0);
}

void CarView::KeepPickUp(bool keep) {
    // A car with parts has no pick-up to look for until it kept one.
    if (!parts || builtPickUp_) {
        if (auto* money = gameObject().GetComponentInChildren<MoneyView>(true)) {
            money->gameObject().SetActive(keep);
            return;
        }
    }
    if (keep && parts) {
        parts->BuildPickUp(transform());
        builtPickUp_ = true;
    }
}

bool CarView::DetectSide(engine::ecs::Entity entity) {
    side = entity.Get<SideComponent>().Value;
    return side;
}

void CarView::OpenDoor(float speed) {
    if (door == nullptr) {
        return;
    }
    const glm::vec3 open(0.0f, side ? kOpenYawSide : kOpenYawOtherSide, 0.0f);
    engine::tween::Rotate(*door, open, kOpenSeconds / speed * kOpenSecondsSpeed,
                          engine::tween::RotateMode::Fast);
}

}  // namespace doorzone
