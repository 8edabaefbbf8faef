/*
 * Checks the scene components together with the code that collects them for drawing. Game objects
 * are created in the fixture's engine, and tests then gather a frame, query the main camera,
 * advance particles by hand or step whole frames. Renderers are replaced by one without a window,
 * installed as the current renderer where a test needs it. Expected positions, colours and counts
 * follow from simple numbers set in each test.
 */
#include <gtest/gtest.h>
#include <glm/gtc/matrix_transform.hpp>

#include <engine/core/Engine.h>
#include <engine/core/GameObject.h>
#include <engine/render/Camera.h>
#include <engine/render/Light.h>
#include <engine/render/MeshRenderer.h>
#include <engine/render/NullRenderer.h>
#include <engine/render/ParticleSystem.h>
#include <engine/render/SceneRenderer.h>

#include <vector>

#include <test_support/HeadlessEngine.h>

using namespace engine;
using namespace engine::render;

namespace {

class SceneComponentsTest : public ::testing::Test {
  protected:
    // A new engine with a fixed seed for each test, so objects and random draws do not carry over
    // from one test to the next.
    core::Engine engine{doorzone::test::Seeded(7u)};
};

}  // namespace

TEST_F(SceneComponentsTest, GatherCollectsEnabledComponentsWithWorldPlacement) {
    auto box = Mesh::Create(Shapes::Box());
    auto& parent = core::GameObject::Create("Player");
    parent.transform().SetPosition({0, 0, 10});
    auto& cameraObject = core::GameObject::Create("Camera", &parent.transform());
    // A local offset: the parent stands at z = 10, so the camera ends up at z = 10 - 6 = 4 in the
    // world, at height 3.
    cameraObject.transform().SetLocalPosition({0, 3, -6});
    auto& camera = cameraObject.AddComponent<Camera>();
    camera.depth = 2;
    auto& sun = core::GameObject::Create("Sun");
    sun.transform().SetEulerAngles({90, 0, 0});
    sun.AddComponent<Light>();

    auto& car = core::GameObject::Create("Car");
    car.transform().SetPosition({2, 0, 5});
    auto& carRenderer = car.AddComponent<MeshRenderer>(box, Material{});
    carRenderer.shadowBlob = true;
    auto& jumper = core::GameObject::Create("Jumper");
    jumper.transform().SetPosition({0, 3, 0});
    auto& jumperRenderer = jumper.AddComponent<MeshRenderer>(box, Material{});
    jumperRenderer.shadowBlob = true;
    // With the object at height 3, the shadow has faded by 3 / 6, which leaves half of its
    // opacity.
    jumperRenderer.shadowFadeHeight = 6.0f;
    auto& hidden = core::GameObject::Create("Hidden");
    hidden.AddComponent<MeshRenderer>(box, Material{});
    // Left out because the object is inactive; the renderer on "Empty" is left out because it has
    // no mesh.
    hidden.SetActive(false);
    core::GameObject::Create("Empty").AddComponent<MeshRenderer>();

    FrameScene scene;
    SceneRenderer::Gather(scene);
    ASSERT_EQ(scene.cameras.size(), 1u);
    EXPECT_EQ(scene.cameras[0].depth, 2);
    EXPECT_EQ(scene.cameras[0].Position(), glm::vec3(0, 3, 4)) << "a child camera follows its parent";
    ASSERT_EQ(scene.lights.size(), 1u);
    EXPECT_NEAR(scene.lights[0].direction.y, -1.0f, 1e-5f) << "a light pitched 90 degrees shines down";
    ASSERT_EQ(scene.meshes.size(), 2u) << "inactive objects and renderers without a mesh draw nothing";
    // Column 3 of a glm matrix holds the translation.
    EXPECT_EQ(glm::vec3(scene.meshes[0].model[3]), glm::vec3(2, 0, 5));
    // The scene points at the component's own material and does not copy it, so the renderer must
    // outlive the use of the gathered scene.
    EXPECT_EQ(scene.meshes[0].material, &carRenderer.material);
    ASSERT_EQ(scene.shadows.size(), 2u);
    EXPECT_FLOAT_EQ(scene.shadows[0].opacity, carRenderer.shadowOpacity);
    // The car's opacity can stand in for the jumper's because neither was changed from the
    // default.
    EXPECT_FLOAT_EQ(scene.shadows[1].opacity, carRenderer.shadowOpacity * 0.5f)
        << "halfway to the fade height";
    EXPECT_LT(scene.shadows[1].radius, scene.shadows[0].radius);

    // Height 7 is above the fade height of 6, so the jumper keeps its mesh but loses its shadow.
    jumper.transform().SetPosition({0, 7, 0});
    car.SetActive(false);
    // The same scene object is filled again; one mesh and not three shows that the earlier
    // contents were replaced.
    SceneRenderer::Gather(scene);
    EXPECT_EQ(scene.meshes.size(), 1u);
    EXPECT_TRUE(scene.shadows.empty()) << "above the fade height the blob is gone";
}

TEST_F(SceneComponentsTest, MainCameraPrefersTheTagThenTheLowestDepth) {
    EXPECT_EQ(Camera::Main(), nullptr);
    auto& high = core::GameObject::Create("High").AddComponent<Camera>();
    high.depth = 5;
    auto& low = core::GameObject::Create("Low").AddComponent<Camera>();
    low.depth = -1;
    EXPECT_EQ(Camera::Main(), &low);
    // The tag outranks depth: this camera wins with depth 5 against -1.
    high.gameObject().SetTag("MainCamera");
    EXPECT_EQ(Camera::Main(), &high);
    // A disabled camera is skipped even with the tag, so the choice falls back to depth.
    high.SetEnabled(false);
    EXPECT_EQ(Camera::Main(), &low);
}

TEST_F(SceneComponentsTest, CameraConvertsThroughTheCurrentScreen) {
    // The centre of a 200 by 400 screen is (100, 200), where a point straight ahead of an unmoved
    // camera must land.
    NullRenderer screen({200, 400});
    Renderer::SetCurrent(&screen);
    auto& camera = core::GameObject::Create("Camera").AddComponent<Camera>();
    const glm::vec3 p = camera.WorldToScreenPoint({0, 0, 10});
    EXPECT_NEAR(p.x, 100.0f, 1e-3f);
    EXPECT_NEAR(p.y, 200.0f, 1e-3f);
    const Ray ray = camera.ScreenPointToRay({100, 200});
    EXPECT_NEAR(ray.direction.z, 1.0f, 1e-4f);
    // screen is a local object, so the current renderer must be cleared before it goes out of
    // scope.
    Renderer::SetCurrent(nullptr);
}

TEST_F(SceneComponentsTest, ParticlesBurstFadeShrinkAndDie) {
    auto& object = core::GameObject::Create("Firework");
    object.transform().SetPosition({0, 4, 5});
    // Kept inactive during set-up, because the burst is fired on enabling and must use the
    // settings below.
    object.SetActive(false);
    auto& fx = object.AddComponent<ParticleSystem>();
    fx.burstCount = 30;
    // Equal ends turn the random ranges into fixed values: each particle lives 1 s and moves at
    // speed 2.
    fx.lifetime = {1.0f, 1.0f};
    fx.speed = {2.0f, 2.0f};
    fx.gravity = glm::vec3(0.0f);
    fx.drag = 0.0f;
    fx.startColor = {1, 0, 0, 1};
    fx.endColor = {0, 0, 1, 0};
    fx.material.color = {1, 1, 1, 0.5f};
    object.SetActive(true);

    ASSERT_EQ(fx.Particles().size(), 30u) << "plays on enable";
    // Playing means that more bursts may come. The 30 particles are still there although emission
    // is over.
    EXPECT_FALSE(fx.IsPlaying()) << "a single burst";
    // Half a second at speed 2 moves each particle 1 unit and brings it to half its life. Red goes
    // from 1 to 0.5, and alpha is 0.5 from the fade times 0.5 from the material, which gives 0.25.
    fx.Simulate(0.5f);
    for (const auto& p : fx.Particles()) {
        EXPECT_NEAR(glm::length(p.position - glm::vec3(0, 4, 5)), 1.0f, 1e-4f);
        const Color c = fx.ColorOf(p);
        EXPECT_NEAR(c.r, 0.5f, 1e-5f);
        EXPECT_NEAR(c.b, 0.5f, 1e-5f);
        EXPECT_NEAR(c.a, 0.25f, 1e-5f) << "tinted by the material";
        EXPECT_NEAR(fx.SizeOf(p), (fx.startSize + fx.endSize) * 0.5f, 1e-5f);
    }
    // The age is now 1.1 s, past the lifetime of 1 s.
    fx.Simulate(0.6f);
    EXPECT_TRUE(fx.Particles().empty());
    EXPECT_FALSE(fx.IsAlive());
}

TEST_F(SceneComponentsTest, RepeatingBurstsStopAfterTheDurationAndOnDisable) {
    auto& object = core::GameObject::Create("Firework");
    object.SetActive(false);
    auto& fx = object.AddComponent<ParticleSystem>();
    fx.burstCount = 10;
    fx.repeatInterval = 0.5f;
    fx.duration = 1.2f;
    // Far longer than the simulated time, so no particle dies and the count equals the number
    // emitted.
    fx.lifetime = {10.0f, 10.0f};
    object.SetActive(true);
    fx.Simulate(0.5f);
    fx.Simulate(0.5f);
    // Bursts at 0, 0.5 and 1.0 s give 3 x 10 particles. The next would fall at 1.5 s, after the
    // duration of 1.2 s.
    EXPECT_EQ(fx.Particles().size(), 30u);
    fx.Simulate(0.5f);
    EXPECT_FALSE(fx.IsPlaying());
    EXPECT_EQ(fx.Particles().size(), 30u);
    // Disabling removes live particles at once, although they have most of their 10 s left.
    object.SetActive(false);
    EXPECT_TRUE(fx.Particles().empty());
}

TEST_F(SceneComponentsTest, SeededRunsRepeatTheSameParticlesWithoutTouchingGameplaysDraws) {
    // Reseeds the effects generator and returns the particles by value, so the two results can be
    // compared after both bursts.
    const auto burst = [](std::uint32_t seed) {
        core::Engine::Current().effectsRandom().seed(seed);
        auto& fx = core::GameObject::Create("Firework").AddComponent<ParticleSystem>();
        return fx.Particles();
    };
    // A copy of the whole generator state. Comparing it afterwards reveals even a single draw.
    const std::mt19937 shared = core::Engine::Current().random();
    const auto a = burst(3);
    const auto b = burst(3);
    ASSERT_EQ(a.size(), b.size());
    for (std::size_t i = 0; i < a.size(); ++i) {
        EXPECT_EQ(a[i].velocity, b[i].velocity);
    }
    EXPECT_TRUE(core::Engine::Current().random() == shared) << "a burst drew from the shared generator";
}

TEST_F(SceneComponentsTest, ReloadsThatNobodyDrawsLeaveNoClearedSlotsBehind) {
    auto box = Mesh::Create(Shapes::Box());
    // 20 rounds of 100 objects, each followed by a frame. Gather is never called here, so the
    // clean-up cannot depend on drawing.
    for (int reload = 0; reload < 20; ++reload) {
        std::vector<core::GameObject*> level;
        for (int i = 0; i < 100; ++i) {
            auto& object = core::GameObject::Create("Car");
            object.AddComponent<MeshRenderer>(box, Material{});
            level.push_back(&object);
        }
        for (auto* object : level) {
            core::Destroy(*object);
        }
        engine.Step();
    }
    EXPECT_TRUE(MeshRenderer::All().empty());
    // Capacity is checked as well as emptiness, because a list can be empty and still hold the
    // memory of 2000 entries.
    EXPECT_LT(MeshRenderer::All().capacity(), 1000u)
        << "2000 renderers came and went; their slots must not stay";
}

TEST_F(SceneComponentsTest, HeadlessRenderHookDrawsEachFrameWithoutGathering) {
    NullRenderer headless;
    headless.SetRecording(true);
    Renderer::SetCurrent(&headless);
    {
        // Constructing it hooks drawing into the engine's frame, so each Step below draws once
        // without a direct call.
        SceneRenderer sceneRenderer(engine);
        int painted = 0;
        // The painter refers to painted, which ends with this block, so no frame may be drawn
        // after it.
        headless.AddUiPainter([&](UiDrawList&) { ++painted; });
        engine.Step();
        engine.Step();
        EXPECT_EQ(headless.FrameCount(), 2u);
        EXPECT_EQ(painted, 2);
        sceneRenderer.ScheduleScreenshot("/tmp/doorzone-headless.png", 3);
        engine.Step();
        EXPECT_FALSE(sceneRenderer.ScreenshotTaken()) << "headless has no frame to write";
    }
    engine.Step();
    // Three frames were stepped inside the block; the fourth Step adds none.
    EXPECT_EQ(headless.FrameCount(), 3u) << "the hook goes with the SceneRenderer";
    Renderer::SetCurrent(nullptr);
}
