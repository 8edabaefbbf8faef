/*
 * Drives the gameplay systems for crashes, hits, zebra crossings, pick-ups, the ramp and the
 * finish, plus the settlement of a won level. A test puts an event component on an entity, or on
 * the player or stage, advances whole frames at 60 per second, then reads the outcome from
 * component tags, the rig's recorded signals and the transforms. Many checks sit one frame before
 * and at the end of an animation, so an extra or missing Frames() call shifts every later
 * expectation. Each test builds its own GameplayRig, and table tests build one per row, so no
 * state carries over.
 */
#include "GameplayRig.h"

#include <ecs/game/systems/CrashCamera.h>
#include <ecs/game/systems/WinCamera.h>
#include <ecs/game/systems/WinSettlement.h>

#include <engine/physics/Rigidbody.h>

#include <gtest/gtest.h>

#include <cmath>
#include <functional>

using namespace doorzone;
using doorzone::test::GameplayRig;

namespace {

// Heading in degrees around the vertical axis. The expectations here use values such as 270 and
// 193, so a left turn from 0 reads as 270 rather than -90.
float Yaw(const engine::core::Transform& t) {
    return engine::core::Transform::ToEuler(t.rotation()).y;
}
// Folds angles above 180 into negatives, so a backward tilt compares directly with its signed
// value: 330 becomes 330 - 360 = -30.
float Pitch(const engine::core::Transform& t) {
    const float x = engine::core::Transform::ToEuler(t.rotation()).x;
    return x > 180.0f ? x - 360.0f : x;
}

}  // namespace

// Covers the whole crash sequence and counts it from the frame that consumes the event: 1 + 178 =
// 179 frames without a window, then the window in the next one.
TEST(CrushSystem, ADoorCrashesOnceAndTheFailWindowOpensAfterTheCameraMove) {
    GameplayRig rig;
    rig.Start();
    const auto car = rig.AddCar(true, 5);
    // The local position is copied before the event, because the camera must already have left it
    // in the crash frame itself.
    const glm::vec3 camera = rig.cameraTransform->localPosition();
    rig.Raise<CrushEventComponent>(car.doorEntity);
    rig.Frames();
    EXPECT_TRUE(rig.world->Has<StopComponent>(rig.player));
    EXPECT_TRUE(rig.world->Has<IsCrushedComponent>(rig.player));
    EXPECT_EQ(rig.Speed(), 0.0f);
    EXPECT_EQ(rig.speeds.back(), 0);
    EXPECT_FALSE(rig.playerView->controller->enabled());  // ragdoll
    EXPECT_EQ(rig.LastVibration(), 300);
    EXPECT_NE(rig.cameraTransform->localPosition(), camera);

    // A second door in the fall changes nothing.
    const auto other = rig.AddCar(false, 5);
    // This event lands in the second frame of the fall. The checks below show that it is consumed,
    // yet it neither moves its own door nor restarts the camera move, which would delay the window
    // past frame 180.
    rig.Raise<CrushEventComponent>(other.doorEntity);
    rig.Frames(178);
    EXPECT_TRUE(rig.windows.empty());
    rig.Frames();  // the 3 s camera move ends in its 180th frame
    EXPECT_EQ(rig.windows, (std::vector<std::string>{"Fail"}));
    EXPECT_NEAR(rig.cameraTransform->localPosition().y, kCrashCameraHeight, 1e-3f);
    EXPECT_NEAR(rig.cameraTransform->localPosition().z, kCrashCameraBack, 1e-3f);
    // It looks at the middle of the thrown rider and the door that stopped them.
    const glm::vec3 middle = (rig.playerView->ded->position() + car.door->position()) * 0.5f;
    const glm::vec3 toMiddle = glm::normalize(middle - rig.cameraTransform->position());
    // A dot product of unit vectors above 0.999 keeps the view within about 2.6 degrees of the
    // target.
    EXPECT_GT(glm::dot(rig.cameraTransform->forward(), toMiddle), 0.999f);
    EXPECT_NEAR(Yaw(*car.door), 132.0f, 1e-2f);  // the door swung on to 132 degrees
    EXPECT_NEAR(Yaw(*other.door), 0.0f, 1e-3f);  // the second one never moved
    EXPECT_FALSE(rig.world->Has<CrushEventComponent>(other.doorEntity));
    // Five more seconds exceed another full camera move, so a sequence started late by the second
    // door would show up as a second window.
    rig.Frames(300);
    EXPECT_EQ(rig.windows.size(), 1u);
}

// Checks the physical side of a crash: both rider and bicycle must have gained a Rigidbody, and
// they must part from each other instead of falling as one.
TEST(CrushSystem, ACrashThrowsTheRiderAheadAndTopplesTheBicycle) {
    GameplayRig rig;
    rig.Start();
    rig.Frames(30);
    const auto car = rig.AddCar(true, 5);
    // Taken before the event, so the distance below is measured from where the rider was when the
    // crash began.
    const float z = rig.playerView->ded->position().z;
    rig.Raise<CrushEventComponent>(car.doorEntity);
    rig.Frames(30);
    const engine::core::Transform& rider = *rig.playerView->ded;
    const engine::core::Transform& bike = rig.playerView->strolle->transform();
    EXPECT_NE(rider.gameObject().GetComponent<engine::physics::Rigidbody>(), nullptr);
    EXPECT_NE(bike.gameObject().GetComponent<engine::physics::Rigidbody>(), nullptr);
    // Half a second later the rider flies on ahead of the bicycle, and the bicycle leans over.
    EXPECT_GT(rider.position().z, z + 1.0f);
    EXPECT_GT(rider.position().z, bike.position().z + 0.5f);
    // The bicycle's up axis against the world's: a dot product below 0.9 means a lean of more than
    // about 26 degrees.
    EXPECT_LT(glm::dot(bike.rotation() * glm::vec3(0.0f, 1.0f, 0.0f), glm::vec3(0.0f, 1.0f, 0.0f)), 0.9f);
}

// Separates the two effects of a hit: each scooter struck is knocked over, while the player's
// crash, vibration and fail window happen a single time.
TEST(HitSystem, AScooterHitKnocksItOverAndCrashesThePlayerOnce) {
    GameplayRig rig;
    rig.Start();
    const auto first = rig.AddScooter(1.75f, 30.0f);
    const auto second = rig.AddScooter(-1.75f, 30.0f);
    // Puts the struck object in the player's HitEventComponent and runs one frame, so each call is
    // a complete hit and the checks after it see its result.
    const auto hit = [&](engine::core::GameObject& go) {
        rig.world->GetOrAdd<HitEventComponent>(rig.player).goWith = engine::core::Ref(go);
        rig.Frames();
    };
    hit(engine::core::GameObject::Create("lamp post"));  // not a scooter: nothing
    EXPECT_FALSE(rig.world->Has<StopComponent>(rig.player));

    hit(first.view->gameObject());
    EXPECT_TRUE(rig.world->Has<IsCrushedComponent>(first.entity));
    EXPECT_TRUE(rig.world->Has<StopComponent>(first.entity));
    EXPECT_FALSE(first.view->controller->enabled());
    EXPECT_TRUE(rig.world->Has<IsCrushedComponent>(rig.player));
    EXPECT_EQ(rig.speeds.back(), 0);
    EXPECT_EQ(rig.LastVibration(), 300);
    // Remembered so that the second hit can be shown to add no vibration of its own.
    const auto vibrations = rig.Vibrations();

    hit(second.view->gameObject());  // still knocked over, but the player crashes only once
    EXPECT_TRUE(rig.world->Has<IsCrushedComponent>(second.entity));
    EXPECT_EQ(rig.Vibrations(), vibrations);
    // The first hit was in frame 1 and the second in frame 2, so this reaches frame 202. A second
    // camera move would have ended in frame 181 and added another "Fail" by then.
    rig.Frames(200);
    EXPECT_EQ(rig.windows, (std::vector<std::string>{"Fail"}));
}

// The side of the road decides the turn: up to x = 0 a scooter turns by +90 degrees, right of it
// by -90, which reads as 270. SideComponent records that choice as false or true.
TEST(ZebraSystem, ScootersTurnAtZebraCrossingsByTheirSide) {
    struct Row {
        float x;
        float yawAfter;  // from facing +z (0)
        bool side;
        float yawAfterSecond;  // it rode on meanwhile: the one from the middle is now right of it
    };
    // Scooters ride 5 units per second, so at most 3 units in the 0.6 s between crossings. Those
    // from -5.24 and 5.24 stay on their side and turn the same way again, both ending at 180. The
    // one from 0 has moved to positive x and turns back to 0.
    for (const Row row : {Row{-5.24f, 90.0f, false, 180.0f}, Row{0.0f, 90.0f, false, 0.0f},
                          Row{5.24f, 270.0f, true, 180.0f}}) {
        GameplayRig rig;
        rig.Start();
        const auto scooter = rig.AddScooter(row.x, 50.0f);
        rig.world->GetOrAdd<ZebraEventComponent>(rig.stage).goWith =
            engine::core::Ref(scooter.view->gameObject());
        rig.Frames(36);  // 0.6 s
        EXPECT_NEAR(Yaw(scooter.view->transform()), row.yawAfter, 0.05f) << row.x;
        EXPECT_EQ(rig.world->GetOrAdd<SideComponent>(scooter.entity).Value, row.side) << row.x;
        // A second crossing turns it by another 90 degrees from its current heading.
        rig.world->GetOrAdd<ZebraEventComponent>(rig.stage).goWith =
            engine::core::Ref(scooter.view->gameObject());
        rig.Frames(36);
        // Headings wrap, so 359.99 and 0 must count as nearly equal. The remainder maps their
        // difference into -180 to 180, giving -0.01 here instead of 359.99.
        EXPECT_NEAR(std::remainder(Yaw(scooter.view->transform()) - row.yawAfterSecond, 360.0f), 0.0f, 0.05f)
            << row.x;
    }
}

// A crossing has no trigger action until a Play request is handled. Clearing the action and
// requesting Play again, although the stage is Play already, shows that arming follows the request
// and not a change of stage.
TEST(ZebraSystem, ZebraCrossingsAreArmedOnEveryPlayRequest) {
    GameplayRig rig;
    auto& crossing = engine::core::GameObject::Create("zebra").AddComponent<ZebraCrossingView>();
    EXPECT_FALSE(crossing.HasTriggerAction());
    rig.Start();
    ASSERT_TRUE(crossing.HasTriggerAction());
    auto& player = rig.playerView->gameObject();
    crossing.SetTriggerAction({});
    rig.RequestStage(EGameStage::Play);
    rig.Frames();
    ASSERT_TRUE(crossing.HasTriggerAction());  // re-armed

    // Something other than a scooter crossing changes nothing.
    const auto scooter = rig.AddScooter(-5.24f, 50.0f);
    // Calls the trigger directly with the player's collider. The armed action must store the
    // object that entered in the stage's ZebraEventComponent, where it is still found because no
    // frame has run yet.
    crossing.OnTriggerEnter(*rig.playerView->controller);
    EXPECT_EQ(rig.world->GetOrAdd<ZebraEventComponent>(rig.stage).goWith.Get(), &player);
    // 40 frames outlast the 36 that a scooter turn was given above, so an unwanted turn would be
    // complete and visible.
    rig.Frames(40);
    EXPECT_NEAR(Yaw(scooter.view->transform()), 0.0f, 1e-3f);
    EXPECT_FALSE(rig.world->Has<ZebraEventComponent>(rig.stage));
}

// Each system has to remove its event even when the stage is Pause. An event left in the world
// would otherwise take effect as soon as the ride resumes.
TEST(PlayStageSystems, EventsRaisedWhilePausedAreConsumedWithoutEffect) {
    GameplayRig rig;
    rig.Start();
    rig.RequestStage(EGameStage::Pause);
    rig.Frames();
    const auto car = rig.AddCar(true, 7);
    const auto scooter = rig.AddScooter(5.24f, 40.0f);
    const engine::ecs::Entity gate = rig.AddGate(5);
    const engine::ecs::Entity ramp = rig.world->NewEntity();
    rig.world->GetOrAdd<RampComponent>(ramp);
    rig.world->GetOrAdd<OnFinishComponent>(rig.player);  // so that a gate would count

    // One row per system: how to raise its event, and how to tell that the event is gone. The
    // closures capture the rig and entities by reference, so they must not outlive this test.
    struct Event {
        const char* name;
        std::function<void()> raise;
        std::function<bool()> consumed;
    };
    const Event events[] = {
        {"CrushSystem", [&] { rig.Raise<CrushEventComponent>(car.doorEntity); },
         [&] { return !rig.world->Has<CrushEventComponent>(car.doorEntity); }},
        {"AddMoneySystem", [&] { rig.Raise<AddMoneyEventComponent>(car.pickUp); },
         [&] { return !rig.world->Has<AddMoneyEventComponent>(car.pickUp); }},
        {"HitSystem",
         [&] {
             rig.world->GetOrAdd<HitEventComponent>(rig.player).goWith =
                 engine::core::Ref(scooter.view->gameObject());
         },
         [&] { return !rig.world->Has<HitEventComponent>(rig.player); }},
        {"ZebraSystem",
         [&] {
             rig.world->GetOrAdd<ZebraEventComponent>(rig.stage).goWith =
                 engine::core::Ref(scooter.view->gameObject());
         },
         [&] { return !rig.world->Has<ZebraEventComponent>(rig.stage); }},
        {"RampSystem", [&] { rig.Raise<RampEventComponent>(ramp); },
         [&] { return !rig.world->Has<RampEventComponent>(ramp); }},
        {"FinishSystem", [&] { rig.Raise<FinishEventComponent>(gate); },
         [&] { return !rig.world->Has<FinishEventComponent>(gate); }},
        {"SpringboardSystem", [&] { rig.Raise<SpringboardEventComponent>(ramp); },
         [&] { return !rig.world->Has<SpringboardEventComponent>(ramp); }},
    };
    for (const Event& event : events) {
        event.raise();
        // A single frame has to be enough, since the consumed check follows at once.
        rig.Frames();
        EXPECT_TRUE(event.consumed()) << event.name;
    }
    // Four seconds exceed both the 3 s crash camera and the 3.5 s win camera, so an effect that
    // was only delayed would have opened its window by now.
    rig.Frames(240);
    EXPECT_FALSE(rig.world->Has<StopComponent>(rig.player));
    EXPECT_FALSE(rig.world->Has<IsCrushedComponent>(scooter.entity));
    EXPECT_FALSE(rig.world->Has<XComponent>(rig.player));
    EXPECT_FALSE(rig.world->Has<NotChangeSideComponent>(rig.player));
    EXPECT_EQ(rig.world->GetOrAdd<MoneyComponent>(rig.player).Value, 0);
    EXPECT_NEAR(Yaw(*car.door), 0.0f, 1e-3f);
    EXPECT_NEAR(Yaw(scooter.view->transform()), 0.0f, 1e-3f);
    EXPECT_TRUE(rig.windows.empty());
    EXPECT_TRUE(rig.money.empty());
    EXPECT_EQ(rig.Vibrations(), 0);

    // Not kept for later either.
    rig.Start();
    // The same four seconds again, this time in Play, to catch an event that had been stored
    // during the pause.
    rig.Frames(240);
    EXPECT_FALSE(rig.world->Has<StopComponent>(rig.player));
    EXPECT_TRUE(rig.windows.empty());
}

// Collecting money also swings open the door of the car it belongs to, in a time that shrinks with
// speed: 0.4 / 10 * 10 = 0.4 s or 24 frames at speed 10, and 0.2 s or 12 frames at speed 20. The
// final yaw lies 13 degrees to either side of 180, depending on the car's side.
TEST(AddMoneySystem, PickUpsAddUpAndOpenTheirCarsDoor) {
    struct Row {
        bool side;
        float speed;
        int doorFrames;  // (0.4 / speed) * 10 s
        float yaw;
    };
    for (const Row row :
         {Row{true, 10.0f, 24, 193.0f}, Row{false, 10.0f, 24, 167.0f}, Row{true, 20.0f, 12, 193.0f}}) {
        GameplayRig rig;
        // Without decay the speed stays at the row's value, on which the door time depends.
        rig.settings->speedSub = 0.0f;
        rig.Start();
        rig.world->GetOrAdd<PlayerComponent>(rig.player).speed = row.speed;
        const auto five = rig.AddCar(row.side, 5);
        const auto ten = rig.AddCar(row.side, 10);
        rig.Raise<AddMoneyEventComponent>(five.pickUp);
        rig.Frames(row.doorFrames - 1);
        // One frame before the end the door must still be short of its final angle, so a duration
        // that is too short fails here and one that is too long fails below.
        EXPECT_GT(std::abs(Yaw(*five.door) - row.yaw), 0.01f) << row.speed;
        rig.Frames();
        EXPECT_NEAR(Yaw(*five.door), row.yaw, 0.01f) << row.speed;
        rig.Raise<AddMoneyEventComponent>(ten.pickUp);
        rig.Frames();
        // The signal carries the running total, not the amount of the pick-up: 5, then 5 + 10 =
        // 15.
        EXPECT_EQ(rig.money, (std::vector<std::int32_t>{5, 15})) << row.speed;
        EXPECT_EQ(rig.world->GetOrAdd<MoneyComponent>(rig.player).Value, 15);
        EXPECT_EQ(rig.LastVibration(), 10);
    }
}

// Doubling the speed halves the sequence, from 270 frames to 135, and the moment at which the tilt
// is sampled moves from 1 s to 0.5 s with it.
TEST(RampSystem, TheRampStartsTheFinishRunWithATiltTimedBySpeed) {
    struct Row {
        float speed;
        float heldAt;  // seconds into the sequence while the tilt is held
        int total;     // frames of tilt + hold + return
    };
    for (const Row row : {Row{10.0f, 1.0f, 270}, Row{20.0f, 0.5f, 135}}) {
        GameplayRig rig;
        rig.settings->speedSub = 0.0f;
        rig.settings->minSpeed = 1.0f;
        rig.Start();
        rig.world->GetOrAdd<PlayerComponent>(rig.player).speed = row.speed;
        const engine::ecs::Entity ramp = rig.world->NewEntity();
        rig.world->GetOrAdd<RampComponent>(ramp);
        rig.Raise<RampEventComponent>(ramp);
        rig.Frames();
        EXPECT_TRUE(rig.world->Has<OnFinishComponent>(rig.player));
        EXPECT_EQ(rig.LastVibration(), 50);
        // The frame that handled the event counts as the first, hence the - 1. At speed 10 this
        // stops at frame 60, and the next call adds 270 - 60 to stop at exactly 270.
        rig.Frames(static_cast<int>(row.heldAt * 60.0f) - 1);
        EXPECT_NEAR(Pitch(*rig.playerView->ded), -30.0f, 0.01f) << row.speed;
        rig.Frames(row.total - static_cast<int>(row.heldAt * 60.0f));
        EXPECT_NEAR(Pitch(*rig.playerView->ded), 0.0f, 0.01f) << row.speed;
        // Past the ramp: no side changes.
        rig.Swipe(false);
        // A side change at speed 10 takes 30 frames, so after 40 an accepted swipe would have put
        // the bicycle at -1.75.
        rig.Frames(40);
        EXPECT_FLOAT_EQ(rig.BicycleX(), 1.75f);
    }
}

TEST(FinishSystem, OnlyTheFirstGateAfterTheRampEndsTheRide) {
    GameplayRig rig;
    rig.Start();
    const engine::ecs::Entity early = rig.AddGate(2);
    rig.Raise<FinishEventComponent>(early);  // before the ramp: nothing
    rig.Frames(240);
    EXPECT_FALSE(rig.world->Has<StopComponent>(rig.player));
    EXPECT_TRUE(rig.windows.empty());

    // Sets the tag that the ramp would give, so the finish is tested without running the tilt.
    rig.world->GetOrAdd<OnFinishComponent>(rig.player);
    const engine::ecs::Entity gate = rig.AddGate(5);
    rig.Raise<FinishEventComponent>(gate);
    rig.Frames();
    EXPECT_TRUE(rig.world->Has<StopComponent>(rig.player));
    // Losing this tag puts the player back into the condition in which the early gate had no
    // effect.
    EXPECT_FALSE(rig.world->Has<OnFinishComponent>(rig.player));
    EXPECT_EQ(rig.LastVibration(), 50);
    const float z = rig.playerView->transform().position().z;

    const engine::ecs::Entity later = rig.AddGate(10);
    rig.Raise<FinishEventComponent>(later);  // a second gate: nothing
    // With the frame above this makes 209, one short of 3.5 s * 60 = 210. Until then neither the
    // gate's value nor the window may appear.
    rig.Frames(208);
    EXPECT_FALSE(rig.world->Has<XComponent>(rig.player));
    EXPECT_TRUE(rig.windows.empty());
    rig.Frames();  // 3.5 s
    // The value is that of the first gate, 5, and not the 10 of the gate raised during the camera
    // move.
    EXPECT_EQ(rig.world->GetOrAdd<XComponent>(rig.player).Value, 5);
    EXPECT_EQ(rig.windows, (std::vector<std::string>{"GameWin"}));
    EXPECT_NEAR(rig.playerView->transform().position().z, z, 1e-3f);  // stopped
    EXPECT_NEAR(rig.cameraTransform->localPosition().y, kWinCameraHeight, 1e-3f);
    EXPECT_NEAR(rig.cameraTransform->localPosition().z, kWinCameraBack, 1e-3f);
    // It looks down at the rider.
    const glm::vec3 toRider =
        glm::normalize(rig.playerView->transform().position() + glm::vec3{0.0f, kWinCameraLookHeight, 0.0f} -
                       rig.cameraTransform->position());
    EXPECT_GT(glm::dot(rig.cameraTransform->forward(), toRider), 0.99f);
    EXPECT_NEAR(Yaw(*rig.playerView->ded), 75.0f, 0.01f);
}

TEST(WinSettlement, SettlementAddsMoneyTimesGateAndRaisesTheLevel) {
    struct Row {
        std::int32_t money, gate, totalBefore, totalAfter;
    };
    // 100 + 30 * 5 = 250, while zero money or a zero gate leaves the total alone. In the last row
    // 2,000,000,000 * 5 + 10 does not fit in 32 bits, so the total stops at the largest int32. The
    // level rises in each case, even without a reward.
    for (const Row row : {Row{30, 5, 100, 250}, Row{0, 5, 100, 100}, Row{30, 0, 100, 100},
                          Row{2'000'000'000, 5, 10, 2'147'483'647}}) {
        CommonPlayerData data;
        data.Level = 4;
        data.TotalMoney = row.totalBefore;
        WinSettlement::Settle(data, row.money, row.gate);
        EXPECT_EQ(data.TotalMoney, row.totalAfter) << row.money << " x " << row.gate;
        EXPECT_EQ(data.Level, 5);
    }

    // Through the world and the player data service, as the win window does it.
    GameplayRig rig;
    rig.world->GetOrAdd<MoneyComponent>(rig.player).Value = 30;
    rig.world->GetOrAdd<XComponent>(rig.player).Value = 5;
    rig.playerData.GetData().TotalMoney = 7;
    WinSettlement::Apply(*rig.world, rig.playerData);
    // Reads back through the store, so this also proves that Apply saved the result: 7 + 30 * 5 =
    // 157.
    EXPECT_EQ(rig.playerStore.Load()->TotalMoney, 157);
    EXPECT_EQ(rig.playerStore.Load()->Level, 2);
}
