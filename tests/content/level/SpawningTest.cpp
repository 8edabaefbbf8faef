/*
 * Checks how a level's entities get their scene objects and how the two stay tied together
 * afterwards. Each test builds a LevelScene from a level and seed, and most run a frame so that
 * template entities are spawned and linked to views, then inspect both sides. Later tests call
 * trigger handlers directly or add marker components by hand, and look at the result either at
 * once or after the next frame. They also cover failed spawns, views pinned to their entity's
 * position, coins resting out of sight, and entity clean-up.
 */
#include "LevelScene.h"

#include <ecs/game/level/PrefabsBase.h>
#include <ecs/game/level/SpawnService.h>
#include <ecs/game/views/CarView.h>
#include <ecs/game/views/ChunkView.h>
#include <ecs/game/views/DoorView.h>
#include <ecs/game/views/MoneyView.h>
#include <ecs/game/views/PlayerView.h>
#include <ecs/game/views/RampView.h>
#include <ecs/game/views/xView.h>

#include <engine/core/Log.h>
#include <engine/core/SameBits.h>
#include <engine/physics/BoxCollider.h>
#include <engine/physics/Receivers.h>
#include <engine/render/Camera.h>
#include <engine/render/ParticleSystem.h>

#include <gtest/gtest.h>

#include <glm/gtc/quaternion.hpp>

#include <set>

namespace doorzone::test {
namespace {

using engine::core::FindObjectsOfType;
using engine::core::GameObject;
using engine::ecs::Entity;

// Fixes the seed even when a test does not name one, so that the generated level is the same on
// each run.
LevelScene::Options Level(std::int32_t level, std::uint32_t seed = 7) {
    LevelScene::Options options;
    options.level = level;
    options.seed = seed;
    return options;
}

// Counts direct children by their own active flag; an inactive parent does not lower the count,
// and deeper descendants are not looked at.
int ActiveChildren(const engine::core::Transform& t) {
    int active = 0;
    for (std::size_t i = 0; i < t.childCount(); ++i) {
        active += t.GetChild(i).gameObject().activeSelf() ? 1 : 0;
    }
    return active;
}

// One spawn per entity, linked both ways; chunks and cars gathered under their parents with one variant
// shown; the door on the road side of each car.
TEST(Spawning, FirstFrameSpawnsAndLinksEveryTemplateEntity) {
    LevelScene scene(Level(5));
    // Collected before the first frame, while the entities still wait for their views, so the loop
    // below checks every entity that started with a template.
    const auto templated = scene.With<PrefabComponent>();
    scene.Frames(1);
    // The add marker is used up by the spawn; one left behind would mean an entity that was
    // skipped.
    EXPECT_TRUE(scene.With<EventAddComponent<PrefabComponent>>().empty());
    for (const Entity e : templated) {
        ILinkable* view = e.Get<LinkComponent>().View;
        ASSERT_NE(view, nullptr) << e.Get<PrefabComponent>().Value;
        EXPECT_EQ(dynamic_cast<LinkableView*>(view)->Entity, e);
    }
    GameObject* chunks = GameObject::Find("[CHUNKS]");
    GameObject* cars = GameObject::Find("[CARS]");
    ASSERT_TRUE(chunks && cars);
    // Equal counts rule out both a chunk spawned twice and one left outside the parent object.
    EXPECT_EQ(chunks->transform().childCount(), scene.With<ChunkComponent>().size());
    EXPECT_EQ(cars->transform().childCount(), scene.With<CarComponent>().size());
    for (ChunkView* chunk : FindObjectsOfType<ChunkView>()) {
        EXPECT_EQ(ActiveChildren(chunk->transform()), 1);
    }
    for (CarView* car : FindObjectsOfType<CarView>()) {
        const auto& variants = car->transform().GetChild(0);
        ASSERT_EQ(ActiveChildren(variants), 1);
        // An entity without a SideComponent counts as side false. Has comes first, so Get is not
        // called for a component the entity lacks.
        EXPECT_EQ(car->side, car->Entity.Has<SideComponent>() && car->Entity.Get<SideComponent>().Value);
        ASSERT_NE(car->door, nullptr);
        EXPECT_EQ(car->door->GetSiblingIndex(), car->side ? 0u : 1u);
        // The door has to belong to the variant that is shown; one picked from a hidden variant
        // would have an inactive ancestor and fail here.
        EXPECT_TRUE(car->door->gameObject().activeInHierarchy());
        // Pinned to the generator's position by the end of the frame.
        EXPECT_EQ(car->transform().position(), car->Entity.Get<PositionComponent>().Value);
    }
}

// Each gate, pick-up and door has exactly one interactable entity, however many spawns saw it. About 15 %
// of cars keep their money; the others build no pick-up.
TEST(Spawning, InteractablesAreRegisteredOncePerView) {
    LevelScene scene(Level(14, 3));
    scene.Frames(1);
    std::set<ILinkable*> views;
    for (const Entity e : scene.With<InteractableComponent>()) {
        ILinkable* view = e.Get<LinkComponent>().View;
        ASSERT_NE(view, nullptr);
        EXPECT_TRUE(views.insert(view).second) << "a view registered twice";
        EXPECT_EQ(dynamic_cast<LinkableView*>(view)->Entity, e);
    }
    const auto gates = FindObjectsOfType<xView>();
    const auto doors = FindObjectsOfType<DoorView>();
    const auto pickUps = FindObjectsOfType<MoneyView>();
    const std::size_t cars = scene.With<CarComponent>().size();
    // Passing true counts inactive objects too, so equal sizes show that cars without money hold
    // no hidden pick-up either.
    EXPECT_EQ(FindObjectsOfType<MoneyView>(true).size(), pickUps.size());
    // Together with the uniqueness check above, the sum shows that every gate, door and pick-up
    // found is registered and that nothing else is.
    EXPECT_EQ(views.size(), gates.size() + doors.size() + pickUps.size());
    EXPECT_EQ(scene.With<FinishComponent>().size(), gates.size());
    EXPECT_EQ(doors.size(), 2 * cars);
    for (MoneyView* money : pickUps) {
        EXPECT_EQ(money->Entity.Get<MoneyComponent>().Value, money->money);
        EXPECT_TRUE(money->HasTriggerAction());
        // The offset is relative to the parent, so it does not depend on where the car stands:
        // 2.03 to one side or the other, and 10 to 20 back along z.
        const glm::vec3 offset = money->transform().localPosition();
        const bool carSide = money->GetComponentInParent<CarView>()->side;
        EXPECT_FLOAT_EQ(offset.x, carSide ? -2.03f : 2.03f);
        EXPECT_FLOAT_EQ(offset.y, 1.05f);
        EXPECT_TRUE(offset.z >= -20.0f && offset.z <= -10.0f) << offset.z;
    }
    // The share below needs a large sample. The tolerance accepts 8 % to 22 %, which for 201 cars
    // would mean 17 to 44 pick-ups.
    EXPECT_GT(cars, 200u);
    EXPECT_NEAR(static_cast<double>(pickUps.size()) / static_cast<double>(cars), 0.15, 0.07);
}

// Creates an object in the current scene, so callers build their LevelScene first. The collider is
// handed straight to trigger handlers, which needs no physics contact.
engine::physics::Collider& SomeCollider(const char* name) {
    auto& object = GameObject::Create(name);
    return object.AddComponent<engine::physics::BoxCollider>();
}

// Pick-ups beyond the camera's sight keep still; one that comes into sight shows the turn it would have had,
// as the coins that were in sight all along do.
TEST(Spawning, PickUpsOutOfSightRestAndCatchUpInSight) {
    LevelScene scene(Level(100));
    scene.Frames(2);
    engine::render::Camera* camera = engine::render::Camera::Main();
    ASSERT_NE(camera, nullptr);
    const float cameraZ = camera->transform().position().z;
    // The last coin in sight and the first beyond it.
    engine::core::Transform* near = nullptr;
    engine::core::Transform* far = nullptr;
    for (MoneyView* money : FindObjectsOfType<MoneyView>()) {
        engine::core::Transform* coin = money->transform().Find("Coin");
        ASSERT_NE(coin, nullptr);
        const float z = coin->position().z;
        // Keeps the farthest coin within 250 of the camera, while the branch below keeps the
        // nearest one beyond 270. Coins in between are ignored, so neither choice depends on
        // exactly where sight ends.
        if (z < cameraZ + 250.0f && (near == nullptr || z > near->position().z)) {
            near = coin;
        }
        if (z > cameraZ + 270.0f && (far == nullptr || z < far->position().z)) {
            far = coin;
        }
    }
    ASSERT_NE(near, nullptr);
    ASSERT_NE(far, nullptr);
    const glm::quat farBefore = far->localRotation();
    const glm::quat nearBefore = near->localRotation();
    scene.Frames(30);
    // Compared bit for bit instead of within a tolerance, so that even a very small turn would
    // show.
    EXPECT_TRUE(engine::core::SameBits(far->localRotation(), farBefore)) << "a coin out of sight turned";
    EXPECT_FALSE(engine::core::SameBits(near->localRotation(), nearBefore)) << "a coin in sight stood";
    // Both in sight now.
    const float step = far->position().z - 200.0f - cameraZ;
    // The step puts the far coin 200 ahead of the camera; the near one must not end up 30 or more
    // behind it. With the camera at 0 and coins at 240 and 280, the step is 80, and the coins are
    // then 160 and 200 ahead.
    ASSERT_GT(near->position().z, cameraZ + step - 30.0f);
    camera->transform().SetPosition(camera->transform().position() + glm::vec3(0.0f, 0.0f, step));
    scene.Frames(1);
    // Both coins began turning in the same frame, so a caught-up coin points where the one in sight does.
    const float along = std::abs(glm::dot(far->localRotation(), near->localRotation()));
    EXPECT_NEAR(along, 1.0f, 1e-5f);
}

// A taken pick-up plays one of the scene's few showers where it was: a take makes no object, and takes in
// quick succession each get a shower of their own.
TEST(Spawning, TakenPickUpsPlayTheScenesShowers) {
    LevelScene scene(Level(14));
    scene.Frames(1);
    engine::physics::Collider& rider = SomeCollider("rider");
    const auto showers = FindObjectsOfType<engine::render::ParticleSystem>();
    ASSERT_FALSE(showers.empty());
    for (const auto* shower : showers) {
        EXPECT_FALSE(shower->IsAlive());
    }
    const auto pickUps = FindObjectsOfType<MoneyView>();
    ASSERT_GE(pickUps.size(), 2u);
    for (std::size_t k = 0; k < 2; ++k) {
        MoneyView* money = pickUps[k];
        // Copied before the take, because the shower is looked for at the place where the pick-up
        // was.
        const glm::vec3 at = money->transform().position();
        // Every trigger receiver on the object gets the call, not MoneyView alone, so the take is
        // complete whichever component plays the shower.
        for (auto* receiver : money->gameObject().GetComponents<engine::physics::ITriggerReceiver>()) {
            receiver->OnTriggerEnter(rider);
        }
        // Only showers at this pick-up's position count, so the one still playing from the first
        // take does not disturb the second count. No frame runs between the takes, which is why
        // both are expected alive at the end.
        int playing = 0;
        for (const auto* shower : FindObjectsOfType<engine::render::ParticleSystem>()) {
            if (shower->IsAlive() && shower->transform().position() == at) {
                ++playing;
            }
        }
        EXPECT_EQ(playing, 1) << "take " << k;
    }
    int alive = 0;
    for (const auto* shower : showers) {
        alive += shower->IsAlive() ? 1 : 0;
    }
    EXPECT_EQ(alive, 2);
    EXPECT_EQ(FindObjectsOfType<engine::render::ParticleSystem>().size(), showers.size());
}

// Triggers raise their events on the right entities; a door reacts once; a pick-up hides when taken.
TEST(Spawning, TriggersRaiseTheirEvents) {
    LevelScene scene(Level(14));
    scene.Frames(1);
    engine::physics::Collider& rider = SomeCollider("rider");

    DoorView* door = FindObjectsOfType<DoorView>().front();
    // The handlers are called directly and no frame runs before the checks, so the events are seen
    // just as the handler left them, before any system can consume them.
    door->OnTriggerEnter(rider);
    EXPECT_TRUE(door->Entity.Has<CrushEventComponent>());
    EXPECT_FALSE(door->GetComponent<engine::physics::BoxCollider>()->enabled()) << "a door reacts once";

    MoneyView* money = FindObjectsOfType<MoneyView>().front();
    const Entity pickUp = money->Entity;
    money->OnTriggerEnter(rider);
    EXPECT_EQ(pickUp.Get<AddMoneyEventComponent>().goWith.Get(), &rider.gameObject());
    EXPECT_FALSE(money->gameObject().activeSelf());

    RampView* ramp = FindObjectsOfType<RampView>().front();
    ramp->OnTriggerEnter(rider);
    EXPECT_EQ(ramp->Entity.Get<RampEventComponent>().goWith.Get(), &rider.gameObject());
    // The event must land on the entity that already holds the RampComponent, not on a new one;
    // the gate and the player are checked in the same way below.
    EXPECT_TRUE(ramp->Entity.Has<RampComponent>());

    xView* gate = FindObjectsOfType<xView>().front();
    gate->OnTriggerEnter(rider);
    EXPECT_TRUE(gate->Entity.Has<FinishEventComponent>());
    EXPECT_TRUE(gate->Entity.Has<FinishComponent>());

    PlayerView* player = FindObjectsOfType<PlayerView>().front();
    EXPECT_FLOAT_EQ(player->bicycle->position().x, scene.objects.settings->bicyclePosX);
    auto& scooter = GameObject::Create("scooter");
    // Stops the test if no handler was attached, since the next line calls it.
    ASSERT_TRUE(player->_hitDetector->OnHit);
    player->_hitDetector->OnHit(scooter);
    EXPECT_EQ(player->Entity.Get<HitEventComponent>().goWith.Get(), &scooter);
    EXPECT_TRUE(player->Entity.Has<PlayerComponent>());
}

TEST(Spawning, CatalogueAndServiceFailuresNameTheirCause) {
    PrefabsBase base;
    // Two entries share a name: the first one wins. The lookup is case-sensitive, so "car" does
    // not find "Car".
    base.prefabs = {{"Car", "CarA"}, {"Car", "CarB"}};
    EXPECT_EQ(base.Get("Car"), "CarA");
    try {
        (void)base.Get("car");
        // Reached only when nothing was thrown; FAIL returns from the test and is not caught by
        // the handler below.
        FAIL();
    } catch (const std::exception& e) {
        EXPECT_STREQ(e.what(), "[PrefabsBase] Can't find prefab with name: car");
    }

    LevelScene scene(Level(0));
    auto& world = scene.World();
    // This entity has a uid but no PrefabComponent, so the service has no template name to look up
    // and its message has to identify the entity by uid.
    const Entity bare = world.NewEntity();
    world.GetOrAdd<UIdComponent>(bare).Value = RimoUtils::Uid(41);
    auto& spawn = scene.context->Container().Resolve<ISpawnService<Entity, ILinkable>>();
    try {
        spawn.Spawn(bare);
        FAIL();
    } catch (const std::exception& e) {
        EXPECT_STREQ(e.what(), "[SpawnService] Can't instantiate entity with uid: Uid #41");
    }
}

// A template that cannot be found ends the walk: what came before is spawned, the failing entity and
// those after it keep their markers and are tried again next frame, and the game goes on.
TEST(Spawning, FailedSpawnLeavesRemainingMarkersForTheNextFrame) {
    LevelScene scene(Level(0));
    scene.Frames(1);
    auto& world = scene.World();
    // Gives an entity a template name and the add marker that asks for its spawn. The order of the
    // calls below matters: the broken entity has to sit between the two good ones.
    auto mark = [&world](const char* prefab) {
        const Entity e = world.NewEntity();
        world.GetOrAdd<PrefabComponent>(e).Value = prefab;
        world.GetOrAdd<EventAddComponent<PrefabComponent>>(e);
        return e;
    };
    const Entity first = mark("Springboard");
    const Entity broken = mark("Bench");
    const Entity after = mark("Springboard");
    // Must exist before the frame runs in order to catch what that frame logs.
    engine::core::LogCapture log;
    scene.Frames(1);
    EXPECT_TRUE(log.Contains("[PrefabsBase] Can't find prefab with name: Bench"));
    EXPECT_NE(first.Get<LinkComponent>().View, nullptr);
    EXPECT_TRUE(broken.Has<EventAddComponent<PrefabComponent>>());
    EXPECT_TRUE(after.Has<EventAddComponent<PrefabComponent>>());
    EXPECT_FALSE(after.Has<LinkComponent>());
    scene.Frames(1);
    EXPECT_TRUE(broken.Has<EventAddComponent<PrefabComponent>>()) << "the same entity fails again";
    // Only the name is replaced; the marker is still in place from the failed tries. The next
    // frame therefore gets past this entity and also reaches the one waiting behind it.
    world.GetOrAdd<PrefabComponent>(broken).Value = "Springboard";
    scene.Frames(1);
    EXPECT_NE(broken.Get<LinkComponent>().View, nullptr);
    EXPECT_NE(after.Get<LinkComponent>().View, nullptr);
}

// Views follow their entity's position and rotation while those components exist, and move freely after.
TEST(Spawning, PositionAndRotationPinViews) {
    LevelScene scene(Level(0));
    scene.Frames(1);
    const Entity chunk = scene.With<ChunkComponent>()[1];
    engine::core::Transform& view = chunk.Get<LinkComponent>().View->Transform();
    // The absolute value accepts a quaternion and its negative, which stand for the same rotation.
    EXPECT_NEAR(std::abs(glm::dot(view.rotation(), chunk.Get<RotationComponent>().Value)), 1.0f, 1e-5f);
    chunk.Get<PositionComponent>().Value = {1.0f, 2.0f, 3.0f};
    chunk.Get<RotationComponent>().Value = engine::core::Transform::Euler({0.0f, 45.0f, 0.0f});
    scene.Frames(1);
    EXPECT_EQ(view.position(), glm::vec3(1.0f, 2.0f, 3.0f));
    EXPECT_NEAR(view.eulerAngles().y, 45.0f, 1e-3f);
    chunk.Del<PositionComponent>();
    chunk.Del<RotationComponent>();
    // With the components gone, the next frame must leave this position alone; a view still pinned
    // would return to (1, 2, 3).
    view.SetPosition({9.0f, 0.0f, 9.0f});
    scene.Frames(1);
    EXPECT_EQ(view.position(), glm::vec3(9.0f, 0.0f, 9.0f));
}

TEST(Spawning, CleanUpDestroysEntitiesButNotTheirObjects) {
    LevelScene scene(Level(0));
    scene.Frames(1);
    const Entity ramp = scene.With<RampComponent>()[0];
    auto* view = dynamic_cast<RampView*>(ramp.Get<LinkComponent>().View);
    // Called for its side effect: Get puts the marker on the entity, and the next frame destroys
    // the entity because of it.
    ramp.Get<IsDestroyedComponent>();
    scene.Frames(1);
    EXPECT_FALSE(ramp.IsAlive());
    EXPECT_TRUE(scene.With<RampComponent>().empty());
    // The same view object is still found after its entity has died, so clean-up does not remove
    // scene objects.
    EXPECT_EQ(FindObjectsOfType<RampView>().front(), view);
}

TEST(Spawning, AvailabilityMarkersReachTheListenerInOrder) {
    LevelScene scene(Level(0));
    scene.Frames(1);
    auto& world = scene.World();
    const Entity e = world.NewEntity();
    std::vector<bool> calls;
    // The listener receives true for an added marker and false for a removed one.
    // IsAvailableComponent itself is not put on the entity; the markers alone drive the calls.
    world.GetOrAdd<IsAvailableListenerComponent>(e).Value = [&calls](bool added) { calls.push_back(added); };
    world.GetOrAdd<EventAddComponent<IsAvailableComponent>>(e);
    world.GetOrAdd<EventRemoveComponent<IsAvailableComponent>>(e);
    // Both markers are waiting when this frame runs, so one frame has to report the addition
    // before the removal and then clear both, or a later frame would report them again.
    scene.Frames(1);
    EXPECT_EQ(calls, (std::vector<bool>{true, false}));
    EXPECT_FALSE(world.Has<EventAddComponent<IsAvailableComponent>>(e));
    EXPECT_FALSE(world.Has<EventRemoveComponent<IsAvailableComponent>>(e));
}

}  // namespace
}  // namespace doorzone::test
