#include "Springboard.h"

#include <content/level/LevelDesign.h>
#include <ecs/Components.h>
#include <ecs/game/views/MoneyView.h>
#include <ecs/game/views/PlayerView.h>

#include <engine/core/GameObject.h>
#include <engine/core/Time.h>
#include <engine/ecs/World.h>

#include <algorithm>
#include <array>
#include <cstdint>
#include <vector>

namespace doorzone::content {

namespace {

// Where the level's springboards have their feet, per side of the road, in order along it. The pick-ups of a
// level all look in the frame after they spawn: the list is made once for that frame, not once per pick-up
// (a long level has a thousand boards and twice as many pick-ups).
struct Feet {
    std::uint64_t world = 0;  // the world's serial: a new world may take a dead one's address
    std::int64_t frame = -1;
    std::array<std::vector<float>, 2> lanes;  // x <= 0, x > 0
};

const Feet& BoardFeet(engine::ecs::World& world) {
    static Feet feet;
    const std::int64_t frame = engine::core::Time::frameCount();
    if (feet.world == world.Serial() && feet.frame == frame) {
        return feet;
    }
    feet.world = world.Serial();
    feet.frame = frame;
    for (auto& lane : feet.lanes) {
        lane.clear();
    }
    auto boards = world.GetFilter<engine::ecs::Inc<SpringboardComponent, PositionComponent>>();
    for (const uint32_t i : boards) {
        const glm::vec3 board = boards.Get2(i).Value;
        feet.lanes[board.x > 0.0f ? 1 : 0].push_back(board.z + design::kSpringboardFootZ);
    }
    for (auto& lane : feet.lanes) {
        std::sort(lane.begin(), lane.end());
    }
    return feet;
}

}  // namespace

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
    const std::vector<float>& feet = BoardFeet(*world).lanes[at.x > 0.0f ? 1 : 0];
    // The first board whose top lip lies ahead of the pick-up; it is near enough when its foot is too.
    const auto next = std::upper_bound(feet.begin(), feet.end(), at.z - design::kSpringboardLength);
    if (next != feet.end() && *next < at.z + runUp) {
        gameObject().SetActive(false);
    }
}

}  // namespace doorzone::content
