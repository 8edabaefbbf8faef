/*
 * Steps small scenes through the physics world and checks how bodies move and what rays, sweeps
 * and overlaps find. Objects are built first, Run then advances the given number of frames, and
 * the results are read from transforms and bodies; the expected numbers count 60 frames to the
 * second. The fixture's world is shared by all objects of a test, so tests that build the same
 * object repeatedly destroy it before the next round. Queries need no step of their own and see
 * the scene as it stands.
 */
#include "PhysicsFixture.h"

#include <engine/physics/Physics.h>
#include <engine/physics/SphereCollider.h>

#include <engine/core/Log.h>

namespace engine::physics::testing {
namespace {

class BodyTest : public PhysicsTest {
  protected:
    // Centred at y = -0.5 and 1 m thick, the slab has its top at y = 0, so a resting object's
    // centre sits at half its height.
    void SetUp() override { Box("ground", {0.0f, -0.5f, 0.0f}, {100.0f, 1.0f, 100.0f}); }
};

TEST_F(BodyTest, ADynamicBodyFallsAndRestsOnTheGround) {
    auto& crate = Box("crate", {0.0f, 5.0f, 0.0f}, {1.0f, 1.0f, 1.0f});
    auto& body = crate.AddComponent<Rigidbody>();
    EXPECT_TRUE(body.inWorld());
    // Half a second of free fall covers about 1.2 m, so the crate is near 3.8 and moving down at
    // almost 5 m/s.
    Run(30);
    EXPECT_LT(crate.transform().position().y, 4.0f);
    EXPECT_LT(body.velocity().y, -1.0f);
    // This makes 3 s in all. The 4.5 m down to the resting height take just under 1 s, which
    // leaves about 2 s to settle.
    Run(150);
    EXPECT_NEAR(crate.transform().position().y, 0.5f, 0.05f);
    EXPECT_NEAR(glm::length(body.velocity()), 0.0f, 0.1f);
}

TEST_F(BodyTest, ARagdollChildGetsABodyAndThenABoxAndFalls) {
    // The pattern of EnableRagdoll: a rigid body first, its collider added after.
    auto& rider = core::GameObject::Create("rider");
    rider.transform().SetPosition({0.0f, 3.0f, 0.0f});
    auto& stroller = core::GameObject::Create("stroller", &rider.transform());
    stroller.transform().SetLocalPosition({0.0f, 1.0f, 0.0f});
    stroller.AddComponent<Rigidbody>();
    stroller.AddComponent<BoxCollider>().SetSize({0.5f, 0.5f, 0.5f});
    Run(180);
    EXPECT_NEAR(stroller.transform().position().y, 0.25f, 0.05f);
    // The simulation moves the child in world space and must leave its parent alone, hence the
    // exact comparison.
    EXPECT_EQ(rider.transform().position().y, 3.0f);
}

TEST_F(BodyTest, SettingsShapeTheMotion) {
    struct Row {
        const char* name;
        std::function<void(Rigidbody&)> setup;
        glm::vec3 expected;  // position after 0.5 s from (0, 10, 0)
        float tolerance;
    };
    // Expected positions follow from 0.5 s of motion: an impulse of 4 on 2 kg gives 2 m/s and so 1
    // m. Gravity gets the widest tolerance because integrating in steps doesn't land exactly on
    // the closed formula.
    const std::vector<Row> rows{
        {"no gravity", [](Rigidbody& b) { b.SetUseGravity(false); }, {0.0f, 10.0f, 0.0f}, 1e-3f},
        {"impulse",
         [](Rigidbody& b) {
             b.SetUseGravity(false);
             b.SetMass(2.0f);
             b.AddForce({4.0f, 0.0f, 0.0f}, ForceMode::Impulse);
         },
         {1.0f, 10.0f, 0.0f},
         0.02f},
        {"velocity before joining kept",
         [](Rigidbody& b) {
             b.SetUseGravity(false);
             b.SetVelocity({0.0f, 0.0f, 2.0f});
         },
         {0.0f, 10.0f, 1.0f},
         0.02f},
        {"frozen y",
         [](Rigidbody& b) { b.SetConstraints(RigidbodyConstraints::FreezePositionY); },
         {0.0f, 10.0f, 0.0f},
         1e-3f},
        {"kinematic", [](Rigidbody& b) { b.SetKinematic(true); }, {0.0f, 10.0f, 0.0f}, 0.0f},
        {"gravity", [](Rigidbody&) {}, {0.0f, 10.0f - 0.5f * 9.81f * 0.25f, 0.0f}, 0.1f},
    };
    for (const auto& row : rows) {
        SCOPED_TRACE(row.name);
        auto& object = core::GameObject::Create("ball");
        object.transform().SetPosition({0.0f, 10.0f, 0.0f});
        // The object stays inactive while it is put together, so the body joins the world at
        // SetActive(true) and not at AddComponent.
        object.SetActive(false);
        auto& body = object.AddComponent<Rigidbody>();
        object.AddComponent<SphereCollider>();
        // This row sets the velocity while the body is still outside the world, to check that it
        // is carried in. The other rows change a body that has already joined.
        if (std::string(row.name) == "velocity before joining kept") {
            row.setup(body);
            object.SetActive(true);
        } else {
            object.SetActive(true);
            row.setup(body);
        }
        Run(30);
        const glm::vec3 at = object.transform().position();
        EXPECT_NEAR(at.x, row.expected.x, row.tolerance);
        EXPECT_NEAR(at.y, row.expected.y, row.tolerance);
        EXPECT_NEAR(at.z, row.expected.z, row.tolerance);
        // Each ball starts at the same point, so a leftover one would collide with the next.
        core::DestroyImmediate(object);
    }
    core::LogCapture log;
    auto& object = core::GameObject::Create("massless");
    // A mass of zero is reported in the log and doesn't throw; the capture has to exist before the
    // call to see the message.
    object.AddComponent<Rigidbody>().SetMass(0.0f);
    EXPECT_TRUE(log.Contains("mass must be above 0", spdlog::level::err));
}

// Acceleration and VelocityChange do not depend on the body's resistance (mass, or inertia when turning);
// Impulse and VelocityChange change the motion at once, Force and Acceleration over the next step.
TEST_F(BodyTest, ForceModesScaleAndTimeThePush) {
    // A weightless 2 kg ball.
    const auto motion = [&](const std::function<void(Rigidbody&)>& push, int frames) {
        auto& object = core::GameObject::Create("ball");
        object.transform().SetPosition({0.0f, 10.0f, 0.0f});
        auto& body = object.AddComponent<Rigidbody>();
        object.AddComponent<SphereCollider>();
        body.SetUseGravity(false);
        body.SetMass(2.0f);
        Run(1);
        push(body);
        Run(frames);
        const std::pair result{body.velocity(), body.angularVelocity()};
        core::DestroyImmediate(object);
        return result;
    };
    // The inner lambda captures by value because f and mode are gone once the outer one has
    // returned.
    const auto force = [](glm::vec3 f, ForceMode mode) { return [=](Rigidbody& b) { b.AddForce(f, mode); }; };
    const auto torque = [](glm::vec3 t, ForceMode mode) {
        return [=](Rigidbody& b) { b.AddTorque(t, mode); };
    };

    // Impulse is divided by the mass, 8 / 2 = 4 m/s, while VelocityChange gives its 4 m/s
    // directly.
    EXPECT_NEAR(motion(force({8.0f, 0.0f, 0.0f}, ForceMode::Impulse), 0).first.x, 4.0f, 1e-4f);
    EXPECT_NEAR(motion(force({4.0f, 0.0f, 0.0f}, ForceMode::VelocityChange), 0).first.x, 4.0f, 1e-4f);
    EXPECT_NEAR(motion(torque({1.0f, 0.0f, 0.0f}, ForceMode::VelocityChange), 0).second.x, 1.0f, 1e-4f);
    // The inertia about x as the simulation has it (its own estimate from the shape).
    const float inertia = 1.0f / motion(torque({1.0f, 0.0f, 0.0f}, ForceMode::Impulse), 0).second.x;
    EXPECT_GT(inertia, 0.1f);

    EXPECT_EQ(motion(force({8.0f, 0.0f, 0.0f}, ForceMode::Force), 0).first.x, 0.0f);
    // 8 N on 2 kg is the same push as an acceleration of 4. Comparing the two runs with each other
    // keeps the step length out of the check; the torque pair below does the same with a torque
    // equal to the inertia.
    const float pushed = motion(force({8.0f, 0.0f, 0.0f}, ForceMode::Force), 1).first.x;
    EXPECT_GT(pushed, 0.0f);
    EXPECT_NEAR(motion(force({4.0f, 0.0f, 0.0f}, ForceMode::Acceleration), 1).first.x, pushed, 1e-5f);
    const float turned = motion(torque({inertia, 0.0f, 0.0f}, ForceMode::Force), 1).second.x;
    EXPECT_GT(turned, 0.0f);
    EXPECT_NEAR(motion(torque({1.0f, 0.0f, 0.0f}, ForceMode::Acceleration), 1).second.x, turned, 1e-4f);

    // A kinematic body takes no pushes, not even from the modes that act at once.
    const auto kinematic = [](Rigidbody& b) {
        b.SetKinematic(true);
        b.AddForce({8.0f, 0.0f, 0.0f}, ForceMode::Impulse);
        b.AddTorque({1.0f, 0.0f, 0.0f}, ForceMode::VelocityChange);
    };
    const auto still = motion(kinematic, 1);
    EXPECT_EQ(still.first, glm::vec3(0.0f));
    EXPECT_EQ(still.second, glm::vec3(0.0f));
}

TEST_F(BodyTest, RaysAndSweepsFindTheNearestColliderOnTheirLayers) {
    auto& near = Box("near", {0.0f, 1.0f, 5.0f}, {2.0f, 2.0f, 2.0f});
    auto& far = Box("far", {0.0f, 1.0f, 10.0f}, {2.0f, 2.0f, 2.0f});
    Box("zone", {0.0f, 1.0f, 2.0f}, {2.0f, 2.0f, 1.0f}, true);
    far.SetLayer(3);

    // The near box is 2 m deep around z = 5, so its face is at z = 4. The zone lies in front of it
    // but is a trigger, which a query skips unless told to Collide.
    auto hit = world.Raycast({0.0f, 1.0f, 0.0f}, {0.0f, 0.0f, 1.0f});
    ASSERT_TRUE(hit);
    EXPECT_EQ(&hit->collider->gameObject(), &near);
    EXPECT_NEAR(hit->distance, 4.0f, 1e-3f);
    EXPECT_NEAR(hit->normal.z, -1.0f, 1e-3f);
    EXPECT_EQ(&hit->transform(), &near.transform());

    hit = world.Raycast({0.0f, 1.0f, 0.0f}, {0.0f, 0.0f, 1.0f}, 100.0f, kAllLayers,
                        QueryTriggerInteraction::Collide);
    ASSERT_TRUE(hit);
    EXPECT_EQ(hit->collider->gameObject().name(), "zone");

    // The mask holds one bit per layer, so with only bit 3 set the ray passes the near box. Below,
    // a reach of 3 m ends before the face at 4, and a zero direction gives no hit.
    hit = world.Raycast({0.0f, 1.0f, 0.0f}, {0.0f, 0.0f, 1.0f}, 100.0f, 1u << 3);
    ASSERT_TRUE(hit);
    EXPECT_EQ(&hit->collider->gameObject(), &far);
    EXPECT_FALSE(world.Raycast({0.0f, 1.0f, 0.0f}, {0.0f, 0.0f, 1.0f}, 3.0f));
    EXPECT_FALSE(world.Raycast({0.0f, 1.0f, 0.0f}, glm::vec3(0.0f)));

    const auto all = world.RaycastAll({0.0f, 1.0f, 0.0f}, {0.0f, 0.0f, 1.0f});
    ASSERT_EQ(all.size(), 2u);
    EXPECT_EQ(all[0].collider->gameObject().name(), "near");
    EXPECT_EQ(all[1].collider->gameObject().name(), "far");

    // Queries see a collider moved since the last step.
    near.transform().SetPosition({0.0f, 1.0f, 3.0f});
    const auto sweep = Physics::SphereCast({0.0f, 1.0f, 0.0f}, 0.5f, {0.0f, 0.0f, 1.0f});
    ASSERT_TRUE(sweep);
    EXPECT_EQ(&sweep->collider->gameObject(), &near);
    // The moved box now starts at z = 2, and the sphere's centre stops one radius before it: 2 -
    // 0.5 = 1.5.
    EXPECT_NEAR(sweep->distance, 1.5f, 0.02f);

    auto inside = world.OverlapSphere({0.0f, 1.0f, 3.0f}, 0.5f);
    ASSERT_EQ(inside.size(), 1u);
    EXPECT_EQ(&inside[0]->gameObject(), &near);
    // The sphere spans z 1.8 to 2.2, so it lies in the zone (1.5 to 2.5) and also cuts the near
    // box's face at 2.
    inside = world.OverlapSphere({0.0f, 1.0f, 2.0f}, 0.2f, kAllLayers, QueryTriggerInteraction::Collide);
    ASSERT_EQ(inside.size(), 2u);
}

}  // namespace
}  // namespace engine::physics::testing
