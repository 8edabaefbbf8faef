/*
 * Animates position, rotation and scale of transforms and checks where they stand during and after
 * the motion. Frames steps the simulated loop at 60 frames to the second, so each test runs just
 * as many frames as its durations need. Parents with their own position or rotation tell local
 * targets from world ones. Rotations are compared as orientations and not as Euler angles, because
 * different angles can describe the same pose.
 */
#include "TweenFixture.h"

#include <glm/gtc/quaternion.hpp>

namespace {

using engine::core::Transform;
using engine::tween::Ease;
using engine::tween::LoopType;
using engine::tween::RotateMode;

using TransformTweenTest = TweenFixture;

// Same orientation (q and -q are one rotation).
void ExpectSameRotation(const glm::quat& actual, const glm::quat& expected) {
    // The dot product is the cosine of half the angle between the two. A tolerance of 1e-5
    // therefore still accepts a difference of about half a degree.
    EXPECT_NEAR(std::abs(glm::dot(actual, expected)), 1.0f, 1e-5f)
        << "euler " << Transform::ToEuler(actual).x << " " << Transform::ToEuler(actual).y << " "
        << Transform::ToEuler(actual).z;
}

TEST_F(TransformTweenTest, RotateModesTravelTheirOwnWay) {
    struct Case {
        const char* name;
        glm::vec3 startEuler;
        glm::vec3 euler;
        RotateMode mode;
        glm::vec3 halfwayEuler;
        glm::vec3 endEuler;
    };
    const Case cases[] = {
        // Across 0 the short way (20 degrees), not back around through 180.
        {"fast", {0, 350, 0}, {0, 10, 0}, RotateMode::Fast, {0, 0, 0}, {0, 10, 0}},
        {"beyond 360", {0, 350, 0}, {0, 10, 0}, RotateMode::FastBeyond360, {0, 180, 0}, {0, 10, 0}},
        {"beyond 360 spins", {0, 0, 0}, {0, 720, 0}, RotateMode::FastBeyond360, {0, 0, 0}, {0, 0, 0}},
        // Tilted 90 about x: its own up axis is the world's -z, so a local quarter turn about y differs from
        // a world one.
        {"local add", {90, 0, 0}, {0, 90, 0}, RotateMode::LocalAxisAdd, {90, 45, 0}, {90, 90, 0}},
        {"world add", {90, 0, 0}, {0, 90, 0}, RotateMode::WorldAxisAdd, {90, 45, 0}, {90, 90, 0}},
        {"fast to tilt", {0, 0, 0}, {-30, 0, 0}, RotateMode::Fast, {-15, 0, 0}, {-30, 0, 0}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Transform& t = NewTransform(c.name);
        t.SetEulerAngles(c.startEuler);
        // Linear easing makes frame 30 exactly half of the motion, which the halfway check depends
        // on.
        engine::tween::Rotate(t, c.euler, 1.0f, c.mode).SetEase(Ease::Linear);
        Frames(30);
        glm::quat halfway = Transform::Euler(c.halfwayEuler);
        glm::quat end = Transform::Euler(c.endEuler);
        // For the two add modes the expectation is composed from quaternions. Multiplying the turn
        // on the right applies it about the object's own axis, on the left about the world's, and
        // with a tilted start the results differ.
        if (c.mode == RotateMode::LocalAxisAdd) {
            const glm::quat start = Transform::Euler(c.startEuler);
            halfway = start * Transform::Euler({0, 45, 0});
            end = start * Transform::Euler({0, 90, 0});
        } else if (c.mode == RotateMode::WorldAxisAdd) {
            const glm::quat start = Transform::Euler(c.startEuler);
            halfway = Transform::Euler({0, 45, 0}) * start;
            end = Transform::Euler({0, 90, 0}) * start;
        }
        ExpectSameRotation(t.rotation(), halfway);
        Frames(30);
        ExpectSameRotation(t.rotation(), end);
    }
}

TEST_F(TransformTweenTest, LocalAxisAddTurnsAScooterAboutItsOwnUpAxis) {
    // A scooter under a rotated parent, facing along the road; +90 about its own up axis, twice in a row.
    Transform& road = NewTransform("road");
    road.SetEulerAngles({0, 30, 0});
    Transform& scooter = engine::core::GameObject::Create("scooter", &road).transform();
    scooter.SetLocalEulerAngles({10, 0, 0});
    // Copies of the axes from before any turn; both later checks are made against them.
    const glm::vec3 up = scooter.up();
    const glm::vec3 forward = scooter.forward();
    engine::tween::LocalRotate(scooter, {0, 90, 0}, 0.6f, RotateMode::LocalAxisAdd);
    Frames(36);
    EXPECT_NEAR(glm::distance(scooter.up(), up), 0.0f, 1e-5f);
    // Turning a vector by +90 degrees about a perpendicular unit axis gives axis cross vector.
    // That up itself has not moved shows that the turn was about the scooter's own axis and not
    // the world's.
    EXPECT_NEAR(glm::distance(scooter.forward(), glm::cross(up, forward)), 0.0f, 1e-5f);
    // The world variant, started from the pose the first turn left. For an added turn about the
    // own axis the parent makes no difference, so the two quarter turns sum to 180 degrees and
    // forward is reversed.
    engine::tween::Rotate(scooter, {0, 90, 0}, 0.6f, RotateMode::LocalAxisAdd);
    Frames(36);
    EXPECT_NEAR(glm::distance(scooter.forward(), -forward), 0.0f, 1e-5f);
}

TEST_F(TransformTweenTest, QuaternionTargetsAndLocalRotationsReachTheirOrientation) {
    Transform& parent = NewTransform("parent");
    // With the parent turned by 90 degrees, reaching the goal in world space instead of local
    // space would fail the check on child.
    parent.SetEulerAngles({0, 90, 0});
    Transform& child = engine::core::GameObject::Create("child", &parent).transform();
    const glm::quat goal = Transform::Euler({20, 40, 60});
    engine::tween::LocalRotateQuaternion(child, goal, 0.5f);
    Transform& other = NewTransform("other");
    engine::tween::RotateQuaternion(other, goal, 0.5f);
    Transform& local = NewTransform("local euler");
    engine::tween::LocalRotate(local, {0, 200, 0}, 0.5f);
    Frames(30);
    ExpectSameRotation(child.localRotation(), goal);
    ExpectSameRotation(other.rotation(), goal);
    ExpectSameRotation(local.localRotation(), Transform::Euler({0, 200, 0}));
}

TEST_F(TransformTweenTest, SingleAxisMovesShareATransform) {
    // The win camera: world x to 0, local y to 12 and local z to -30 at the same time, under a moving parent.
    Transform& player = NewTransform("player");
    player.SetPosition({2.0f, 0.0f, 100.0f});
    Transform& camera = engine::core::GameObject::Create("camera", &player).transform();
    camera.SetLocalPosition({0.0f, 3.0f, -5.0f});
    // Each of these tweens may write only its own axis. If one wrote back a whole position
    // captured at its start, it would undo the progress of the other two. The parent stands at x =
    // 2, so world x 0 means local x -2 for the camera.
    engine::tween::MoveX(camera, 0.0f, 0.5f);
    engine::tween::LocalMoveY(camera, 12.0f, 0.5f);
    engine::tween::LocalMoveZ(camera, -30.0f, 0.5f);
    Frames(30);
    EXPECT_NEAR(camera.position().x, 0.0f, 1e-4f);
    EXPECT_NEAR(camera.localPosition().y, 12.0f, 1e-4f);
    EXPECT_NEAR(camera.localPosition().z, -30.0f, 1e-4f);
}

TEST_F(TransformTweenTest, MovesAndScalesReachTheirTargets) {
    Transform& t = NewTransform();
    Transform& world = NewTransform("world");
    engine::tween::LocalMove(t, {1, 2, 3}, 0.25f);
    engine::tween::Move(world, {-1, 0, 4}, 0.25f);
    // The delays line the moves up: Move ends at frame 15, MoveY runs from 15 to 30 and MoveZ from
    // 30 to 45. Without them, Move would be writing the same axes at the same time.
    engine::tween::MoveY(world, 7.0f, 0.25f).SetDelay(0.25f);
    engine::tween::MoveZ(world, 1.0f, 0.25f).SetDelay(0.5f);
    // The money pulse: to (1.5, 1.5, 1) and back with sine ease-in.
    engine::tween::Scale(t, {1.5f, 1.5f, 1.0f}, 0.2f).SetLoops(2, LoopType::Yoyo).SetEase(Ease::InSine);
    Frames(12);
    // Compared exactly: at the turning point after 12 frames the scale has to be the target
    // itself, not a value close to it.
    EXPECT_EQ(t.localScale(), glm::vec3(1.5f, 1.5f, 1.0f));
    Frames(12);
    EXPECT_NEAR(glm::distance(t.localScale(), glm::vec3(1.0f)), 0.0f, 1e-5f);
    // This brings the total to 45 frames, the end of the last delayed move. The x of -1 is still
    // the one set by Move, since the later moves leave it alone.
    Frames(21);
    EXPECT_NEAR(glm::distance(t.localPosition(), glm::vec3(1, 2, 3)), 0.0f, 1e-5f);
    EXPECT_NEAR(glm::distance(world.position(), glm::vec3(-1, 7, 1)), 0.0f, 1e-5f);
    // A single number scales all three axes alike.
    engine::tween::Scale(t, 3.0f, 0.1f);
    Frames(6);
    EXPECT_EQ(t.localScale(), glm::vec3(3.0f));
}

}  // namespace
