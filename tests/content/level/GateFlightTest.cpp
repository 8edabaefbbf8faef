#include "LevelScene.h"

#include <ecs/game/views/PlayerView.h>

#include <engine/core/GameObject.h>
#include <engine/render/Camera.h>
#include <engine/render/MeshRenderer.h>

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <string>
#include <vector>

namespace doorzone::test {
namespace {

using engine::core::FindObjectsOfType;

// What the camera did from the ramp to the win window of a ride at `speed`.
struct Flight {
    bool won = false;
    int framesWithoutRider = 0;   // frames in which the rider was out of the picture
    float nearestArch = 1e9f;     // the camera's least distance to a shown beam or sign
    std::string nearestArchName;  // which one, for the message
};

// Distance from `p` to the box of `object`'s transform with half extents `half` (axis-aligned: the gates
// are not turned).
float DistanceToBox(const engine::core::GameObject& object, glm::vec3 half, glm::vec3 p) {
    const glm::vec3 d = glm::max(glm::abs(p - object.transform().position()) - half, glm::vec3(0.0f));
    return glm::length(d);
}

Flight RideOverTheGates(float speed) {
    LevelScene play(LevelScene::Ride(1, 2));
    play.Frames(2);
    const float rampZ = play.With<RampComponent>()[0].Get<PositionComponent>().Value.z;
    play.World().GetOrAdd<PositionComponent>(play.Player()).Value = {0.0f, 0.0f, rampZ - 15.0f};
    play.Frames(2);
    play.Start();
    Flight flight;
    std::vector<const engine::core::GameObject*> archParts;
    for (const auto* drawn : FindObjectsOfType<engine::render::MeshRenderer>(true)) {
        const std::string& name = drawn->gameObject().name();
        if (name == "Beam" || name == "Sign") {
            archParts.push_back(&drawn->gameObject());
        }
    }
    EXPECT_EQ(archParts.size(), 12u);
    const auto* view = dynamic_cast<PlayerView*>(play.World().GetOrAdd<LinkComponent>(play.Player()).View);
    for (int f = 0; f < 900 && play.windows.empty(); ++f) {
        if (!play.World().Has<OnFinishComponent>(play.Player()) &&
            !play.World().Has<StopComponent>(play.Player())) {
            play.World().GetOrAdd<PlayerComponent>(play.Player()).speed = speed;
        }
        play.Frames();
        const auto* camera = engine::render::Camera::Main();
        if (camera == nullptr || view->transform().position().z < rampZ) {
            continue;
        }
        const glm::vec3 eye = camera->transform().position();
        // The rider's middle in the camera's space; the view is 60 degrees high and, in the portrait
        // window, about 36 wide.
        const glm::vec3 rider = glm::inverse(camera->transform().rotation()) *
                                (view->ded->position() + glm::vec3(0.0f, 0.6f, 0.0f) - eye);
        const float tanHalf = std::tan(glm::radians(30.0f));
        if (rider.z <= 0.0f || std::abs(rider.y) > tanHalf * rider.z ||
            std::abs(rider.x) > tanHalf * 0.56f * rider.z) {
            ++flight.framesWithoutRider;
        }
        for (const auto* part : archParts) {
            if (!part->activeInHierarchy()) {
                continue;
            }
            const bool beam = part->name() == "Beam";
            const glm::vec3 half = beam ? glm::vec3(6.15f, 0.15f, 0.15f) : glm::vec3(1.3f, 0.65f, 0.08f);
            const float distance = DistanceToBox(*part, half, eye);
            if (distance < flight.nearestArch) {
                flight.nearestArch = distance;
                const auto* gate = part->transform().parent()->parent();
                flight.nearestArchName =
                    (beam ? gate : gate->parent())->gameObject().name() + " " + part->name();
            }
        }
    }
    flight.won = !play.windows.empty() && play.windows.front().name == "GameWin";
    return flight;
}

TEST(GateFlight, FromTheRampToTheWinTheRiderStaysInViewAndTheCameraPassesNoArchUpClose) {
    for (const float speed : {12.0f, 15.0f, 25.0f, 35.0f, 50.0f}) {
        const Flight flight = RideOverTheGates(speed);
        SCOPED_TRACE(speed);
        EXPECT_TRUE(flight.won);
        EXPECT_EQ(flight.framesWithoutRider, 0);
        EXPECT_GT(flight.nearestArch, 2.5f) << flight.nearestArchName;
    }
}

}  // namespace
}  // namespace doorzone::test
