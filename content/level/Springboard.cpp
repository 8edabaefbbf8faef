#include "Springboard.h"

#include <content/level/LevelDesign.h>
#include <ecs/Components.h>
#include <ecs/game/views/MoneyView.h>
#include <ecs/game/views/PlayerView.h>

#include <engine/core/GameObject.h>
#include <engine/ecs/World.h>

namespace doorzone::content {

void SpringboardLift::Start() {
    if (board != nullptr) {
        const float x = transform().position().x;
        board->SetLocalPosition({x >= 0.0f ? laneX - x : -laneX - x, 0.0f, 0.0f});
    }
}

void SpringboardLift::OnTriggerEnter(engine::physics::Collider& other) {
    if (wedge == nullptr || wedge->enabled()) {
        return;
    }
    const auto* rider = other.gameObject().GetComponentInParent<PlayerView>();
    if (rider == nullptr || rider->controller == nullptr) {
        return;
    }
    const glm::vec3 at = rider->controller->transform().position();
    const float foot = transform().position().z + footZ;
    // A bicycle that slid into the lane over the board's middle finds the controller past the foot: a wedge
    // laid there would throw it up out of the road. That ride only tilts.
    if (at.z + rider->controller->radius() > foot) {
        return;
    }
    engine::core::Transform& laid = wedge->transform();
    const glm::vec3 place = laid.position();
    laid.SetPosition({at.x, place.y, place.z});
    wedge->SetEnabled(true);
}

void ClearOfSpringboards::Start() {
    const auto* view = GetComponent<MoneyView>();
    engine::ecs::World* world = view != nullptr ? view->Entity.GetWorld() : nullptr;
    if (world == nullptr) {
        return;
    }
    const glm::vec3 at = transform().position();
    auto boards = world->GetFilter<engine::ecs::Inc<SpringboardComponent, PositionComponent>>();
    for (const uint32_t i : boards) {
        const glm::vec3 board = boards.Get2(i).Value;
        const float foot = board.z + design::kSpringboardFootZ;
        const bool sameLane = (board.x > 0.0f) == (at.x > 0.0f);
        if (sameLane && at.z > foot - runUp && at.z < foot + design::kSpringboardLength) {
            gameObject().SetActive(false);
            return;
        }
    }
}

}  // namespace doorzone::content
