/*
 * Checks which Enter, Stay and Exit events reach the two sides of a trigger overlap, and when.
 * Recorder components on the trigger, and in some tests on the rider, note each event as text such
 * as "Enter:rider"; a test moves or removes objects, steps the world with Run and compares the
 * notes. Events come out of the steps and not out of the move itself, so a change needs a Run
 * before it can be seen. The road scene serves the tests with a controller on solid ground, and
 * the rest build what they need in the bare fixture.
 */
#include "PhysicsFixture.h"

#include <engine/core/Log.h>
#include <engine/physics/CapsuleCollider.h>
#include <engine/physics/SphereCollider.h>

namespace engine::physics::testing {
namespace {

using Events = std::vector<std::string>;

// A road of ten 10 m boxes (top at y = 0) with a thin trigger gate across it at z = 30.
class RoadTest : public PhysicsTest {
  protected:
    void SetUp() override {
        for (int i = 0; i < 10; ++i) {
            // Boxes 10 m long and 10 m apart meet edge to edge and cover z from -5 to 95.
            Box("road" + std::to_string(i), {0.0f, -0.5f, 10.0f * static_cast<float>(i)},
                {6.0f, 1.0f, 10.0f});
        }
        gate = &Box("gate", {0.0f, 1.0f, 30.4f}, {6.0f, 2.0f, 0.1f}, true);
        gateLog = &gate->AddComponent<Recorder>();
    }

    // Neither pointer owns its object; both belong to the scene that SetUp builds.
    core::GameObject* gate = nullptr;
    Recorder* gateLog = nullptr;
};

TEST_F(RoadTest, ARidingControllerEntersAndLeavesATriggerExactlyOnce) {
    // At 50 m/s a thin rider travels further in a frame than it and the gate are thick together.
    for (auto [speed, radius] : {std::pair{10.0f, 0.5f}, std::pair{50.0f, 0.2f}}) {
        SCOPED_TRACE("speed " + std::to_string(speed));
        // The gate and its log outlast the rider, so the second speed would otherwise count the
        // first one's events too.
        gateLog->events.clear();
        auto& rider = Controller("rider", {0.0f, 0.0f, 0.0f});
        rider.SetRadius(radius);
        auto& riderLog = rider.gameObject().AddComponent<Recorder>();
        bool alwaysGrounded = true;
        // The limits start crossed over so that the first sample replaces both.
        float lowest = 1.0f, highest = -1.0f;
        // The frame count is chosen to cover 60 m at either speed: 360 frames at 10 m/s and 72 at
        // 50 m/s. That passes the gate and ends well before the road does.
        Run(static_cast<int>(60.0f * 60.0f / speed), [&] {
            rider.SimpleMove({0.0f, 0.0f, speed});
            if (core::Time::frameCount() > 2) {
                alwaysGrounded = alwaysGrounded && rider.isGrounded();
                lowest = std::min(lowest, rider.transform().position().y);
                highest = std::max(highest, rider.transform().position().y);
            }
        });
        EXPECT_GT(rider.transform().position().z, 50.0f);
        EXPECT_TRUE(alwaysGrounded);  // the seams between the boxes are no bumps
        EXPECT_GE(lowest, 0.0f);
        EXPECT_LT(highest, 0.05f);
        const auto gateSeen = gateLog->Collapsed();
        // The fast rider may be through without a single Stay, so just the first and last entries
        // are fixed. The counts below use the raw list, where a doubled Enter would still show.
        ASSERT_GE(gateSeen.size(), 2u);
        EXPECT_EQ(gateSeen.front(), "Enter:rider");
        EXPECT_EQ(gateSeen.back(), "Exit:rider");
        EXPECT_EQ(std::count(gateLog->events.begin(), gateLog->events.end(), "Enter:rider"), 1);
        EXPECT_EQ(std::count(gateLog->events.begin(), gateLog->events.end(), "Exit:rider"), 1);
        EXPECT_EQ(std::count(riderLog.events.begin(), riderLog.events.end(), "Enter:gate"), 1);
        EXPECT_EQ(std::count(riderLog.events.begin(), riderLog.events.end(), "Exit:gate"), 1);
        core::DestroyImmediate(rider.gameObject());
    }
}

TEST_F(RoadTest, LeavingTheWorldSendsExitToTheOtherSideOnly) {
    struct Row {
        const char* name;
        std::function<void(core::GameObject& gate)> leave;
    };
    const std::vector<Row> rows{
        {"destroy", [](core::GameObject& g) { core::Destroy(g); }},
        {"disable collider", [](core::GameObject& g) { g.GetComponent<BoxCollider>()->SetEnabled(false); }},
        {"deactivate object", [](core::GameObject& g) { g.SetActive(false); }},
    };
    for (const auto& row : rows) {
        SCOPED_TRACE(row.name);
        auto& trigger = Box("trigger", {0.0f, 1.0f, 80.0f}, {4.0f, 4.0f, 4.0f}, true);
        auto& triggerLog = trigger.AddComponent<Recorder>();
        auto& rider = Controller("rider", {0.0f, 0.0f, 80.0f});
        auto& riderLog = rider.gameObject().AddComponent<Recorder>();
        Run(2);
        EXPECT_EQ(riderLog.Collapsed(), (Events{"Enter:trigger", "Stay:trigger"}));
        // The rider stands still inside the trigger, so the Exit it hears can come only from the
        // trigger leaving the world.
        row.leave(trigger);
        Run(2);
        EXPECT_EQ(riderLog.Collapsed(), (Events{"Enter:trigger", "Stay:trigger", "Exit:trigger"}));
        // A destroyed trigger takes its Recorder with it, so in that row triggerLog must not be
        // read and the trigger must not be destroyed again. In the other rows its log stops at
        // Stay: the side that left gets no Exit.
        if (std::string(row.name) != "destroy") {
            EXPECT_EQ(triggerLog.Collapsed(), (Events{"Enter:rider", "Stay:rider"}));
            core::DestroyImmediate(trigger);
        }
        core::DestroyImmediate(rider.gameObject());
        Run(1);
    }
}

TEST_F(RoadTest, ADoorThatSwitchesItselfOffInItsEnterFiresOnce) {
    auto& door = Box("door", {0.0f, 1.0f, 5.0f}, {2.0f, 2.0f, 0.5f}, true);
    auto& doorLog = door.AddComponent<Recorder>();
    // The collider leaves the world while its own Enter is being delivered, so the world has to
    // cope with the pair changing in the middle of sending events.
    doorLog.onEnter = [&door](Collider&) { door.GetComponent<BoxCollider>()->SetEnabled(false); };
    auto& rider = Controller("rider", {0.0f, 0.0f, 0.0f});
    auto& riderLog = rider.gameObject().AddComponent<Recorder>();
    // One second at 10 m/s takes the rider to about z = 10, right through the door at 5.
    Run(60, [&] { rider.SimpleMove({0.0f, 0.0f, 10.0f}); });
    EXPECT_EQ(doorLog.events, (Events{"Enter:rider"}));
    // The door left before the rider's Enter was due, so the rider hears neither Enter nor Exit.
    EXPECT_TRUE(riderLog.events.empty()) << ::testing::PrintToString(riderLog.events);
}

TEST_F(PhysicsTest, StaticCollidersNeverTriggerEachOtherButKinematicBodiesDo) {
    auto& trigger = Box("trigger", {0.0f, 0.0f, 0.0f}, {2.0f, 2.0f, 2.0f}, true);
    auto& log = trigger.AddComponent<Recorder>();
    // The wall overlaps the trigger from the start, but neither has a Rigidbody, so the pair must
    // stay silent.
    Box("wall", {0.5f, 0.0f, 0.0f}, {2.0f, 2.0f, 2.0f});
    auto& mover = Box("mover", {5.0f, 0.0f, 0.0f}, {1.0f, 1.0f, 1.0f});
    mover.AddComponent<Rigidbody>().SetKinematic(true);
    Run(3);
    EXPECT_TRUE(log.events.empty());
    // The mover is placed inside for exactly one step and outside for the next, which gives an
    // Enter and an Exit with no Stay between them.
    mover.transform().SetPosition({0.0f, 0.0f, 0.0f});
    Run(1);
    mover.transform().SetPosition({5.0f, 0.0f, 0.0f});
    Run(1);
    EXPECT_EQ(log.events, (Events{"Enter:mover", "Exit:mover"}));
}

TEST_F(PhysicsTest, IgnoredLayersDoNotMeetAndAThrowingReceiverDoesNotStopTheOthers) {
    auto& trigger = Box("trigger", {0.0f, 1.0f, 0.0f}, {4.0f, 4.0f, 4.0f}, true);
    trigger.SetLayer(8);
    auto& first = trigger.AddComponent<Recorder>();
    // The Recorder notes the event before it calls onEnter, which is why this one still shows
    // Enter:rider below although its callback throws.
    first.onEnter = [](Collider&) { throw std::runtime_error("boom"); };
    auto& second = trigger.AddComponent<Recorder>();
    auto& rider = Controller("rider", {0.0f, 0.0f, 0.0f});
    rider.gameObject().SetLayer(9);
    world.IgnoreLayerCollision(8, 9);
    // The pair is asked for in the opposite order, since ignoring layers works both ways.
    EXPECT_TRUE(world.GetIgnoreLayerCollision(9, 8));
    Run(2);
    EXPECT_TRUE(second.events.empty());

    // The rider already stands inside the trigger. Once the layers meet again the next step must
    // report Enter although nothing has moved.
    world.IgnoreLayerCollision(8, 9, false);
    core::LogCapture log;
    Run(1);
    EXPECT_EQ(first.events, (Events{"Enter:rider"}));
    EXPECT_EQ(second.events, (Events{"Enter:rider"}));
    EXPECT_TRUE(log.Contains("boom", spdlog::level::err));
}

TEST_F(PhysicsTest, AWorldAdoptsCollidersActiveBeforeItAndReleasesThemWhenItGoes) {
    auto second = std::make_unique<PhysicsWorld>(engine);
    EXPECT_EQ(PhysicsWorld::Current(), second.get());
    // New colliders join the current world, which is now the second one and not the fixture's.
    auto& box = Box("box", {0.0f, 0.0f, 0.0f}, {1.0f, 1.0f, 1.0f});
    EXPECT_EQ(second->colliderCount(), 1u);
    EXPECT_EQ(world.colliderCount(), 0u);
    second.reset();
    EXPECT_EQ(PhysicsWorld::Current(), &world);
    // The fixture's world is current again but doesn't take over the box. The collider stays
    // active with no world until a new one is constructed and adopts it.
    EXPECT_FALSE(box.GetComponent<BoxCollider>()->inWorld());
    PhysicsWorld third(engine);
    EXPECT_EQ(third.colliderCount(), 1u);
    EXPECT_TRUE(third.Raycast({0.0f, 5.0f, 0.0f}, {0.0f, -1.0f, 0.0f}).has_value());
}

TEST_F(PhysicsTest, ATriggerIsEnteredOnceTheShapesTouchWhateverItsShape) {
    // A controller of radius 0.5 stands beside a trigger whose surface is 0.3 m from its axis (x = 0); the
    // box is turned a quarter about y, so its longer side runs along z.
    struct Case {
        const char* shape;
        float gap;  // between the surfaces; negative overlaps
        bool entered;
    };
    const Case cases[] = {
        {"box", 0.01f, false},     {"box", -0.01f, true},     {"box", -0.8f, true},
        {"sphere", 0.01f, false},  {"sphere", -0.01f, true},  {"sphere", -0.8f, true},
        {"capsule", 0.01f, false}, {"capsule", -0.01f, true}, {"capsule", -0.8f, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.shape) + " gap " + std::to_string(c.gap));
        auto& trigger = core::GameObject::Create("trigger");
        trigger.transform().SetPosition({0.0f, 1.0f, 0.0f});
        if (std::string(c.shape) == "box") {
            trigger.transform().SetEulerAngles({0.0f, 90.0f, 0.0f});
            auto& box = trigger.AddComponent<BoxCollider>();
            box.SetSize({1.0f, 1.0f, 0.6f});
            box.SetTrigger(true);
        } else if (std::string(c.shape) == "sphere") {
            auto& sphere = trigger.AddComponent<SphereCollider>();
            sphere.SetRadius(0.3f);
            sphere.SetTrigger(true);
        } else {
            auto& capsule = trigger.AddComponent<CapsuleCollider>();
            capsule.SetRadius(0.3f);
            capsule.SetHeight(1.0f);
            capsule.SetTrigger(true);
        }
        auto& log = trigger.AddComponent<Recorder>();
        // The distance between the axes is 0.3 + 0.5 = 0.8 plus the gap. A gap of -0.8 puts the
        // rider's axis right on the trigger's, which covers full containment as well as a grazing
        // touch.
        auto& rider = Controller("rider", {0.8f + c.gap, 0.5f, 0.0f});
        Run(2);
        // An empty log is mapped to an empty string, so one comparison covers both outcomes and
        // front() is never called on an empty list.
        EXPECT_EQ(log.events.empty() ? "" : log.events.front(), c.entered ? "Enter:rider" : "");
        core::DestroyImmediate(rider.gameObject());
        core::DestroyImmediate(trigger);
    }
}

TEST_F(PhysicsTest, ATurnedTriggerIsEnteredOnlyWhereItsBoxIsNotWhereItsBoundsAre) {
    // A thin upright plate turned 45 degrees about y: both riders stand well inside its bounds, one with the
    // plate running through its axis, the other 0.42 m off the plate (radius 0.2).
    struct Case {
        glm::vec3 feet;
        bool entered;
    };
    // The turned plate runs along the line z = -x, so the first rider stands on it, 0.42 m from
    // its middle and within its half length of 0.5. The second is 0.42 m off that line, and after
    // the radius 0.2 and half the thickness 0.05 a gap of 0.17 m remains. The bounds reach (0.5 +
    // 0.05) * 0.707 = 0.39 along x and z, so testing them alone would wrongly count the second
    // rider.
    for (const Case& c : {Case{{0.3f, 0.0f, -0.3f}, true}, Case{{0.3f, 0.0f, 0.3f}, false}}) {
        SCOPED_TRACE("rider at z " + std::to_string(c.feet.z));
        auto& plate = core::GameObject::Create("plate");
        plate.transform().SetPosition({0.0f, 1.0f, 0.0f});
        plate.transform().SetEulerAngles({0.0f, 45.0f, 0.0f});
        auto& box = plate.AddComponent<BoxCollider>();
        box.SetSize({1.0f, 3.0f, 0.1f});
        box.SetTrigger(true);
        auto& log = plate.AddComponent<Recorder>();
        auto& rider = Controller("rider", c.feet);
        // The radius is set before the first step, so no step sees the rider at its starting size.
        rider.SetRadius(0.2f);
        Run(2);
        EXPECT_EQ(log.events.empty() ? "" : log.events.front(), c.entered ? "Enter:rider" : "");
        core::DestroyImmediate(rider.gameObject());
        core::DestroyImmediate(plate);
    }
}

}  // namespace
}  // namespace engine::physics::testing
