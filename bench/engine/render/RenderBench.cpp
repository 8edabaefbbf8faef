/*
 * Times rendering at several levels: whole frames in a real window, whole frames with a null
 * renderer, gathering the scene alone, and laying out a paragraph of text. RoadScene and AddUi
 * supply the same objects and UI to both frame benchmarks, so these differ in the renderer and not
 * in the content. A SceneRenderer built on the engine hooks drawing into Engine::Step, and the
 * drawing goes to the renderer set with Renderer::SetCurrent. That pointer refers to a local
 * object, so each benchmark that sets it resets it to null before returning.
 */
#include <memory>
#include <string>
#include <vector>

#include <benchmark/benchmark.h>
#include <glm/gtc/matrix_transform.hpp>

#include <engine/core/Engine.h>
#include <engine/core/GameObject.h>
#include <engine/render/Camera.h>
#include <engine/render/GlRenderer.h>
#include <engine/render/Light.h>
#include <engine/render/MeshRenderer.h>
#include <engine/render/NullRenderer.h>
#include <engine/render/RenderError.h>
#include <engine/render/SceneRenderer.h>
#include <engine/render/Window.h>

using namespace engine;
using namespace engine::render;

namespace {

// A road scene like a level: 300 objects along 150 m of road, a camera behind the rider, a sun.
struct RoadScene {
    std::vector<std::shared_ptr<Mesh>> meshes{
        Mesh::Create(Shapes::Box({1.8f, 1.4f, 4.0f})), Mesh::Create(Shapes::Cylinder(0.4f, 0.3f, 20)),
        Mesh::Create(Shapes::Sphere(0.5f, 20, 12)), Mesh::Create(Shapes::Wedge({3.0f, 1.0f, 4.0f}))};

    // Needs a live Engine, so the benchmarks create one before calling it; it is meant to run once
    // per scene, since each call adds another camera, sun and 300 objects.
    void Build() {
        auto& camera = core::GameObject::Create("Camera");
        camera.transform().SetPosition({0.0f, 4.0f, -8.0f});
        camera.transform().SetEulerAngles({20.0f, 0.0f, 0.0f});
        camera.AddComponent<Camera>();
        auto& sun = core::GameObject::Create("Sun");
        sun.transform().SetEulerAngles({50.0f, 30.0f, 0.0f});
        sun.AddComponent<Light>();
        for (int i = 0; i < 300; ++i) {
            auto& object = core::GameObject::Create("Object" + std::to_string(i));
            // Five lanes from x = -3.2 to 3.2, with half a metre between successive objects along
            // z. Object 7 is in lane 2, so it stands at x = 0, z = 3.5.
            object.transform().SetPosition(
                {static_cast<float>(i % 5) * 1.6f - 3.2f, 0.5f, static_cast<float>(i) * 0.5f});
            Material material;
            material.color = Color(0.3f + 0.002f * static_cast<float>(i), 0.5f, 0.7f, 1.0f);
            // The four meshes are shared in turn, while each object has its own colour. Every
            // third object, 100 in all, also gets a shadow blob.
            auto& renderer = object.AddComponent<MeshRenderer>(
                meshes[static_cast<std::size_t>(i) % meshes.size()], material);
            renderer.shadowBlob = i % 3 == 0;
        }
    }
};

// 50 UI elements: 25 rounded panels with a label each.
void AddUi(Renderer& renderer) {
    renderer.AddUiPainter([](UiDrawList& ui) {
        TextStyle style;
        style.fontSize = 18.0f;
        style.alignment = TextAlignment::MiddleCenter;
        for (int i = 0; i < 25; ++i) {
            // A grid of five columns and five rows; the integer division picks the row. Item 7 is
            // in column 2, row 1, so its panel starts at x = 218, y = 54.
            const Rect rect{10.0f + static_cast<float>(i % 5) * 104.0f,
                            10.0f + static_cast<float>(i / 5) * 44.0f, 100.0f, 40.0f};
            ui.DrawRect(rect, Rgba(30, 40, 60, 220), 8.0f);
            ui.DrawText("Item " + std::to_string(i), style, Colors::White, rect);
        }
    });
}

void BM_WindowedFrame(benchmark::State& state) {
    // Declared outside the try block so that the window outlives it, and before the engine and
    // renderer so that it is destroyed after them.
    std::unique_ptr<Window> window;
    try {
        WindowOptions options;
        // With vsync on, the frame time would include waiting for the display.
        options.vsync = false;
        options.msaaSamples = static_cast<int>(state.range(0));
        window = std::make_unique<Window>(options);
    } catch (const RenderError& e) {
        // A machine that can't open the window reports this benchmark as skipped with an error,
        // and the remaining ones still run.
        state.SkipWithError(e.what());
        return;
    }
    core::Engine engine;
    GlRenderer renderer(*window);
    Renderer::SetCurrent(&renderer);
    RoadScene scene;
    scene.Build();
    AddUi(renderer);
    SceneRenderer sceneRenderer(engine);
    // The first frame runs untimed, so one-time work on first drawing is not counted.
    engine.Step();
    for (auto _ : state) {
        engine.Step();
    }
    state.counters["draw_calls"] = renderer.LastDrawCalls();
    state.counters["msaa"] = renderer.MsaaSamples();
    Renderer::SetCurrent(nullptr);
}
// Runs with 4 and with 1 requested samples. Wall time is used because CPU time leaves out periods
// in which the thread waits for the GPU.
BENCHMARK(BM_WindowedFrame)->Arg(4)->Arg(1)->Unit(benchmark::kMillisecond)->UseRealTime();

// The same scene headless, with and without the render hook: the difference is what null rendering costs.
void BM_HeadlessFrame(benchmark::State& state) {
    core::Engine engine;
    NullRenderer headless;
    Renderer::SetCurrent(&headless);
    RoadScene scene;
    scene.Build();
    AddUi(headless);
    std::unique_ptr<SceneRenderer> sceneRenderer;
    // With argument 0 the pointer stays null and the engine steps the scene without any render
    // hook.
    if (state.range(0) != 0) {
        sceneRenderer = std::make_unique<SceneRenderer>(engine);
    }
    for (auto _ : state) {
        engine.Step();
    }
    Renderer::SetCurrent(nullptr);
}
BENCHMARK(BM_HeadlessFrame)->ArgName("render_hook")->Arg(0)->Arg(1)->Unit(benchmark::kMicrosecond);

void BM_GatherScene(benchmark::State& state) {
    core::Engine engine;
    RoadScene scene;
    scene.Build();
    // One FrameScene is reused by all iterations, so Gather refills the same object each time.
    FrameScene frame;
    for (auto _ : state) {
        SceneRenderer::Gather(frame);
        benchmark::DoNotOptimize(frame.meshes.data());
    }
}
BENCHMARK(BM_GatherScene)->Unit(benchmark::kMicrosecond);

void BM_LayoutParagraph(benchmark::State& state) {
    FixedFontMetrics metrics;
    TextStyle style;
    const std::string text =
        "Ride along the road, take the money beside the parked cars and mind the doors that open after it.";
    for (auto _ : state) {
        benchmark::DoNotOptimize(LayoutText(metrics, text, style, 300.0f));
    }
}
BENCHMARK(BM_LayoutParagraph);

}  // namespace
