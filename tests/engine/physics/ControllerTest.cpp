/*
 * Checks how a character controller falls, climbs, slides, is blocked and reports contacts. The
 * tests set up solids, then move a controller from inside the engine's Update stage, by a velocity
 * with SimpleMove, which also applies gravity, or by a displacement with Move. Flags, position and
 * recorded hits are read back after the call. Expected places follow from the controller's 0.5 m
 * radius and from its transform being at its feet. Tests built on PhysicsTest instead of
 * ControllerTest have no ground slab beneath them.
 */
#include "PhysicsFixture.h"

#include <engine/physics/MeshCollider.h>

#include <engine/core/Log.h>

namespace engine::physics::testing {
namespace {

class ControllerTest : public PhysicsTest {
  protected:
    void SetUp() override { Box("ground", {0.0f, -0.5f, 0.0f}, {100.0f, 1.0f, 100.0f}); }

    // Drives `c` forward at `speed` for `frames` frames; returns the highest foot height reached.
    float RideForward(CharacterController& c, float speed, int frames) {
        float highest = c.transform().position().y;
        Run(frames, [&] {
            c.SimpleMove({0.0f, 0.0f, speed});
            highest = std::max(highest, c.transform().position().y);
        });
        return highest;
    }
};

TEST_F(ControllerTest, FallsUntilGroundedThenRests) {
    auto& c = Controller("faller", {0.0f, 5.0f, 0.0f});
    Run(1, [&] { c.SimpleMove(glm::vec3(0.0f)); });
    EXPECT_FALSE(c.isGrounded());
    EXPECT_LT(c.velocity().y, 0.0f);
    // A fall of 5 m takes about one second, or 61 frames, so 90 more leave time to settle.
    Run(90, [&] { c.SimpleMove(glm::vec3(0.0f)); });
    EXPECT_TRUE(c.isGrounded());
    EXPECT_TRUE(HasFlag(c.collisionFlags(), CollisionFlags::Below));
    EXPECT_NEAR(c.transform().position().y, 0.0f, 0.03f);
    EXPECT_NEAR(c.velocity().y, 0.0f, 0.5f);
    const float rest = c.transform().position().y;
    Run(30, [&] { c.SimpleMove(glm::vec3(0.0f)); });
    EXPECT_TRUE(c.isGrounded());
    // Thirty further frames with gravity still applied must not make a resting controller creep or
    // jitter.
    EXPECT_NEAR(c.transform().position().y, rest, 1e-3f);
}

TEST_F(ControllerTest, ClimbsRampsAndStepsWithinItsLimitsOnly) {
    struct Row {
        const char* name;
        glm::vec3 size;
        float tiltDegrees;  // about x; negative tilts rise toward +z
        float minRise;      // 0: must stay on the ground
        bool passes;        // gets beyond the obstacle
    };
    // The boxes are centred at y = 0, so half of their height stands out of the ground: the low
    // step rises 0.2 m and the wall 0.7 m. The gentle ramp's far end is near 6 * sin(15°), about
    // 1.55 m plus a little for its thickness, which is why 1.4 m is asked for.
    const std::vector<Row> rows{
        {"gentle ramp", {4.0f, 0.2f, 12.0f}, -15.0f, 1.4f, true},
        {"steep ramp", {4.0f, 0.2f, 12.0f}, -60.0f, 0.0f, false},
        {"low step", {4.0f, 0.4f, 4.0f}, 0.0f, 0.15f, true},
        {"wall", {4.0f, 1.4f, 4.0f}, 0.0f, 0.0f, false},
    };
    // Lanes are 20 m apart because the obstacles of earlier rows stay in the world. The four lanes
    // run from x = -40 to 20, within the 100 m ground.
    float x = -40.0f;
    for (const auto& row : rows) {
        SCOPED_TRACE(row.name);
        Box(row.name, {x, 0.0f, 8.0f}, row.size, false, {row.tiltDegrees, 0.0f, 0.0f});
        auto& c = Controller("rider", {x, 0.0f, 0.0f});
        // At 8 m/s, 150 frames cover 20 m when nothing is in the way, enough to pass an obstacle
        // centred at z = 8 and end beyond z = 15.
        const float highest = RideForward(c, 8.0f, 150);
        if (row.minRise > 0.0f) {
            EXPECT_GT(highest, row.minRise);
        } else {
            EXPECT_LT(highest, 0.05f);  // not even the step offset is kept
        }
        const float z = c.transform().position().z;
        EXPECT_EQ(z > 15.0f, row.passes) << z;
        // A rider that ends between 10 and 15 was neither stopped by the obstacle nor clear of it,
        // so that range fails for all rows.
        EXPECT_TRUE(z > 15.0f || z < 10.0f) << z;
        core::DestroyImmediate(c.gameObject());
        x += 20.0f;
    }
}

// No ground lies under the box, so a rider that leaves the top has to keep falling. The turned row
// shows that the edge is judged along the box's own axes and not the world's.
TEST_F(PhysicsTest, StandsOnABoxTopUntilItRidesOffTheEdge) {
    struct Row {
        const char* name;
        float yawDegrees;
        float top;
    };
    const std::vector<Row> rows{{"level box", 0.0f, 0.0f}, {"turned raised box", 30.0f, 2.0f}};
    constexpr float kHalf = 2.0f;
    constexpr float kRadius = 0.5f;
    float x = 0.0f;
    for (const auto& row : rows) {
        SCOPED_TRACE(row.name);
        Box(row.name, {x, row.top - 0.5f, 0.0f}, {2.0f * kHalf, 1.0f, 2.0f * kHalf}, false,
            {0.0f, row.yawDegrees, 0.0f});
        auto& c = Controller("rider", {x, row.top + 0.2f, 0.0f});
        // The inverse of the box's rotation takes a world offset into the box's axes, where its
        // edges lie at plus and minus kHalf.
        const glm::quat toBox = glm::inverse(core::Transform::Euler({0.0f, row.yawDegrees, 0.0f}));
        int frame = 0;
        int checkedOnTop = 0;
        int groundedOffTheBox = 0;
        Run(120, [&] {
            c.SimpleMove({0.0f, 0.0f, 2.0f});
            const glm::vec3 p = c.transform().position();
            const glm::vec3 local = toBox * glm::vec3(p.x - x, 0.0f, p.z);
            const float out = std::max(std::abs(local.x), std::abs(local.z));
            // The first 20 frames let the rider drop the 0.2 m it starts above the top. Between
            // 1.45 m and 2.55 m from the centre its round foot may still rest on the edge, so
            // neither check applies there.
            if (++frame > 20 && out < kHalf - kRadius - 0.05f) {
                ++checkedOnTop;
                EXPECT_TRUE(c.isGrounded()) << "frame " << frame;
                EXPECT_NEAR(p.y, row.top, 0.02f) << "frame " << frame;
            }
            if (out > kHalf + kRadius + 0.05f && c.isGrounded()) {
                ++groundedOffTheBox;
            }
        });
        EXPECT_GT(checkedOnTop, 10);
        EXPECT_EQ(groundedOffTheBox, 0);
        // At 2 m/s the level box is cleared by about frame 77 of 120 and the turned one by about
        // frame 89, which leaves over half a second to fall this metre.
        EXPECT_LT(c.transform().position().y, row.top - 1.0f);
        core::DestroyImmediate(c.gameObject());
        x += 20.0f;
    }
}

TEST_F(ControllerTest, ClimbsAMeshRamp) {
    auto& ramp = core::GameObject::Create("mesh ramp");
    auto& mesh = ramp.AddComponent<MeshCollider>();
    // Two triangles form one slope rising 2 m over 8 m, about 14 degrees. Ninety frames at 8 m/s
    // cover 12 m, so the rider gets past the top at z = 10.
    mesh.SetMesh({{-2, 0, 2}, {2, 0, 2}, {2, 2, 10}, {-2, 2, 10}}, {0, 2, 1, 0, 3, 2});
    auto& c = Controller("rider", {0.0f, 0.0f, 0.0f});
    EXPECT_GT(RideForward(c, 8.0f, 90), 1.7f);

    core::LogCapture log;
    // Index 1 has no vertex in a list of one. The refused mesh is logged as an error and the six
    // indices set before stay in place.
    mesh.SetMesh({{0, 0, 0}}, {0, 0, 1});
    EXPECT_TRUE(log.Contains("do not form triangles", spdlog::level::err));
    EXPECT_EQ(mesh.indices().size(), 6u);
}

TEST_F(ControllerTest, ReportsWhatItTouchesInsideTheMove) {
    auto& scooter = Box("scooter", {0.0f, 1.0f, 3.0f}, {2.0f, 2.0f, 1.0f});
    scooter.SetTag("Scooter");
    auto& c = Controller("rider", {0.0f, 0.0f, 0.0f});
    auto& log = c.gameObject().AddComponent<Recorder>();
    std::vector<std::string> seenDuringMove;
    Run(30, [&] {
        // Clearing the list before the move means that a name found after it was delivered before
        // Move returned.
        log.hits.clear();
        // Move takes a displacement, here 0.2 m per frame, and the slight downward part presses
        // the rider against the ground.
        const auto flags = c.Move({0.0f, -0.01f, 0.2f});
        if (std::find(log.hits.begin(), log.hits.end(), "scooter") != log.hits.end()) {
            seenDuringMove.push_back(HasFlag(flags, CollisionFlags::Sides) ? "sides" : "touch");
        }
    });
    ASSERT_FALSE(seenDuringMove.empty());
    EXPECT_EQ(seenDuringMove.front(), "sides");
    EXPECT_LT(c.transform().position().z, 3.0f - 0.5f - 0.5f + 0.05f);  // stopped at the box's face
    EXPECT_EQ(log.lastHit.controller, &c);
    // One move can report both solids, and the test does not depend on which comes last.
    EXPECT_TRUE(log.lastHit.gameObject().CompareTag("Scooter") ||
                log.lastHit.gameObject().name() == "ground");
}

TEST_F(ControllerTest, SlidesAlongAWallAndTeleportsBySettingTheTransform) {
    Box("wall", {1.5f, 1.0f, 0.0f}, {1.0f, 2.0f, 20.0f}, false, {0.0f, 0.0f, 0.0f});
    auto& c = Controller("rider", {0.0f, 0.0f, 0.0f});
    Run(30, [&] { c.SimpleMove({3.0f, 0.0f, 3.0f}); });
    // The wall's near face is at x = 1.5 - 0.5 = 1, and the radius keeps the centre half a metre
    // away from it. Along z a free ride would cover 1.5 m.
    EXPECT_NEAR(c.transform().position().x, 0.5f, 0.05f);  // against the wall's face
    EXPECT_GT(c.transform().position().z, 1.2f);           // still moving along it
    EXPECT_TRUE(HasFlag(c.collisionFlags(), CollisionFlags::Sides));

    c.transform().SetPosition({-20.0f, 0.0f, -20.0f});
    // One frame at 6 m/s is 0.1 m, counted from the newly set place. A position remembered from
    // before the teleport would show up in x or z.
    Run(1, [&] { c.SimpleMove({0.0f, 0.0f, 6.0f}); });
    EXPECT_NEAR(c.transform().position().x, -20.0f, 1e-4f);
    EXPECT_NEAR(c.transform().position().z, -20.0f + 0.1f, 1e-3f);
}

TEST_F(ControllerTest, ControllersBlockEachOtherAndADisabledOneDoesNothing) {
    auto& a = Controller("a", {0.0f, 0.0f, 0.0f});
    auto& b = Controller("b", {0.0f, 0.0f, 3.0f});
    Run(60, [&] { a.SimpleMove({0.0f, 0.0f, 5.0f}); });
    // Two radii of 0.5 m keep the centres 1 m apart, so a stops at z = 3 - 1 = 2.
    EXPECT_NEAR(a.transform().position().z, 2.0f, 0.05f);

    b.SetEnabled(false);
    EXPECT_EQ(b.Move({0.0f, 0.0f, 1.0f}), CollisionFlags::None);
    EXPECT_EQ(b.transform().position().z, 3.0f);
    Run(60, [&] { a.SimpleMove({0.0f, 0.0f, 5.0f}); });
    EXPECT_GT(a.transform().position().z, 5.0f);  // through where b stood
}

// Two road boxes meeting at z = 5; with `forceBullet`, a sliver hidden inside the road puts a third solid of
// another height in reach, so every move takes Bullet's own sweeps and contact tests.
struct SeamRide {
    // The three lists run in parallel with one entry per frame. An entry of hits holds that
    // frame's names, sorted and joined by spaces.
    std::vector<glm::vec3> positions;
    std::vector<std::string> hits;
    std::vector<bool> grounded;
};

TEST_F(PhysicsTest, RidingOverTheSeamOfTwoRoadBoxesMovesAndReportsAsBulletsSweepsDo) {
    // Builds the whole scene and removes it again, so both rides of a pair begin from the same
    // state.
    auto ride = [this](float startZ, float speed, bool forceBullet) {
        auto& a = Box("a", {0.0f, -0.5f, 0.0f}, {6.0f, 1.0f, 10.0f});
        auto& b = Box("b", {0.0f, -0.5f, 10.0f}, {6.0f, 1.0f, 10.0f});
        core::GameObject* sliver =
            forceBullet ? &Box("sliver", {0.0f, -0.04f, 5.0f}, {0.05f, 0.05f, 6.0f}) : nullptr;
        auto& rider = Controller("rider", {0.0f, 0.0f, startZ});
        auto& log = rider.gameObject().AddComponent<Recorder>();
        SeamRide out;
        Run(40, [&] {
            log.hits.clear();
            rider.SimpleMove({0.0f, 0.0f, speed});
            out.positions.push_back(rider.transform().position());
            // Sorting makes the comparison ignore the order in which a frame's contacts were
            // reported, while a duplicate or a lost one still shows.
            std::sort(log.hits.begin(), log.hits.end());
            std::string frame;
            for (const auto& hit : log.hits) {
                frame += hit + " ";
            }
            out.hits.push_back(frame);
            out.grounded.push_back(rider.isGrounded());
        });
        core::DestroyImmediate(rider.gameObject());
        core::DestroyImmediate(a);
        core::DestroyImmediate(b);
        if (sliver != nullptr) {
            core::DestroyImmediate(*sliver);
        }
        return out;
    };
    // Forty frames carry the rider from z = 4 to 5, from 4.9 to 5.1, from 6 back to 5, and from
    // 4.5 to 8.5. Its 0.5 m radius thus meets the seam slowly, in reverse and at speed.
    for (const auto& [startZ, speed] :
         {std::pair{4.0f, 1.5f}, std::pair{4.9f, 0.3f}, std::pair{6.0f, -1.5f}, std::pair{4.5f, 6.0f}}) {
        SCOPED_TRACE("from z " + std::to_string(startZ) + " at " + std::to_string(speed));
        const SeamRide floor = ride(startZ, speed, false);
        const SeamRide bullet = ride(startZ, speed, true);
        // Equal lengths are required first because the loop indexes both rides with the same i.
        ASSERT_EQ(floor.positions.size(), bullet.positions.size());
        for (std::size_t i = 0; i < floor.positions.size(); ++i) {
            SCOPED_TRACE("frame " + std::to_string(i));
            EXPECT_NEAR(floor.positions[i].y, bullet.positions[i].y, 1e-4f);
            EXPECT_NEAR(floor.positions[i].z, bullet.positions[i].z, 1e-4f);
            EXPECT_EQ(floor.grounded[i], bullet.grounded[i]);
            EXPECT_EQ(floor.hits[i], bullet.hits[i]);
        }
    }
}

}  // namespace
}  // namespace engine::physics::testing
