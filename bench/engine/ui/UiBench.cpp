/*
 * Times three scopes of frame work: a whole engine step on the null renderer with or without a UI,
 * the UI's layout and painting alone, and a step drawn through a hidden window. The two builder
 * functions fill the world through the static GameObject::Create, so each benchmark constructs its
 * Engine before calling them. The frame benchmarks run one step before the timed loop, which keeps
 * first-frame work out of the figures.
 */
#include <memory>
#include <string>
#include <vector>

#include <benchmark/benchmark.h>

#include <engine/core/Engine.h>
#include <engine/core/GameObject.h>
#include <engine/input/InputModule.h>
#include <engine/render/Camera.h>
#include <engine/render/GlRenderer.h>
#include <engine/render/Light.h>
#include <engine/render/MeshRenderer.h>
#include <engine/render/RenderError.h>
#include <engine/render/SceneRenderer.h>
#include <engine/render/Window.h>
#include <engine/ui/Button.h>
#include <engine/ui/Canvas.h>
#include <engine/ui/CanvasScaler.h>
#include <engine/ui/EventSystem.h>
#include <engine/ui/GraphicRaycaster.h>
#include <engine/ui/Image.h>
#include <engine/ui/LayoutGroup.h>
#include <engine/ui/RectTransform.h>
#include <engine/ui/Text.h>
#include <engine/ui/UiSystem.h>

using namespace engine;

namespace {

// 50 UI elements: a panel holding a vertical list of 24 buttons, each with a label, plus a title.
void BuildUi() {
    core::GameObject::Create("EventSystem").AddComponent<ui::EventSystem>();
    auto& canvasObject = core::GameObject::Create("Canvas");
    canvasObject.AddComponent<ui::RectTransform>();
    canvasObject.AddComponent<ui::Canvas>();
    canvasObject.AddComponent<ui::CanvasScaler>();
    canvasObject.AddComponent<ui::GraphicRaycaster>();
    // The count of 50 starts here: 1 panel, 1 title and 24 rows with a label each, 1 + 1 + 24 * 2.
    // The canvas and the event system come on top of it.
    auto& panel = core::GameObject::Create("Panel", &canvasObject.transform());
    panel.AddComponent<ui::RectTransform>().SetSizeDelta({500.0f, 900.0f});
    panel.AddComponent<ui::Image>().cornerRadius = 12.0f;
    auto& layout = panel.AddComponent<ui::VerticalLayoutGroup>();
    layout.spacing = 4.0f;
    layout.childControlWidth = true;
    layout.childForceExpandWidth = true;
    auto& title = core::GameObject::Create("Title", &panel.transform());
    // The width is 0 here and in the rows because the panel's layout group is set to control and
    // expand widths; only the height is given.
    title.AddComponent<ui::RectTransform>().SetSizeDelta({0.0f, 40.0f});
    title.AddComponent<ui::Text>().SetText("Level 12");
    for (int i = 0; i < 24; ++i) {
        auto& row = core::GameObject::Create("Row" + std::to_string(i), &panel.transform());
        row.AddComponent<ui::RectTransform>().SetSizeDelta({0.0f, 32.0f});
        row.AddComponent<ui::Image>().cornerRadius = 6.0f;
        row.AddComponent<ui::Button>();
        // Labels are children of their row, so the panel's own children are just the title and the
        // 24 rows.
        auto& label = core::GameObject::Create("Label", &row.transform());
        label.AddComponent<ui::RectTransform>().Stretch();
        label.AddComponent<ui::Text>().SetText("Item " + std::to_string(i));
    }
}

// Road scene of the render benchmark: 300 meshes, a camera, a sun.
void BuildRoad(std::vector<std::shared_ptr<render::Mesh>>& meshes) {
    // The caller owns the two meshes, and all 300 objects share them.
    meshes = {render::Mesh::Create(render::Shapes::Box({1.8f, 1.4f, 4.0f})),
              render::Mesh::Create(render::Shapes::Sphere(0.5f, 20, 12))};
    auto& camera = core::GameObject::Create("Camera");
    camera.transform().SetPosition({0.0f, 4.0f, -8.0f});
    camera.transform().SetEulerAngles({20.0f, 0.0f, 0.0f});
    camera.AddComponent<render::Camera>();
    core::GameObject::Create("Sun").AddComponent<render::Light>();
    for (int i = 0; i < 300; ++i) {
        auto& object = core::GameObject::Create("Object" + std::to_string(i));
        // Five columns from x = -3.2 to 3.2, each object 0.5 further along z than the last. Object
        // 7 lands at x = 2 * 1.6 - 3.2 = 0 and z = 3.5.
        object.transform().SetPosition(
            {static_cast<float>(i % 5) * 1.6f - 3.2f, 0.5f, static_cast<float>(i) * 0.5f});
        render::Material material;
        material.color = render::Color(0.3f, 0.5f, 0.7f, 1.0f);
        // The index modulo two alternates box and sphere, giving 150 of each.
        object.AddComponent<render::MeshRenderer>(meshes[static_cast<std::size_t>(i) % meshes.size()],
                                                  material);
    }
}

// A whole headless frame (null renderer), without and with the 50-element UI.
void BM_HeadlessFrame(benchmark::State& state) {
    core::Engine engine;
    input::InputModule input(engine);
    if (state.range(0) != 0) {
        BuildUi();
    }
    engine.Step();
    for (auto _ : state) {
        engine.Step();
    }
}
BENCHMARK(BM_HeadlessFrame)->ArgName("ui")->Arg(0)->Arg(1)->Unit(benchmark::kMicrosecond);

// The UI's own work in a drawn frame: layout and ordering, then painting into a draw list.
void BM_UpdateAndPaint(benchmark::State& state) {
    // The engine is never stepped here; it exists so that BuildUi has a world to fill, and the
    // loop calls UiSystem directly.
    core::Engine engine;
    BuildUi();
    render::UiDrawList list;
    for (auto _ : state) {
        // Layout has to come before painting, which draws from its result.
        ui::UiSystem::UpdateCanvases({540.0f, 960.0f});
        ui::UiSystem::Paint(list);
        benchmark::DoNotOptimize(list.Commands().data());
        // Clearing is part of the timed work and keeps one iteration's commands out of the next.
        list.Clear();
    }
}
BENCHMARK(BM_UpdateAndPaint)->Unit(benchmark::kMicrosecond);

// A windowed frame (Xvfb or desktop) with 300 meshes and the 50-element UI.
void BM_WindowedFrame(benchmark::State& state) {
    // Declared outside the try block so that the window outlives it and everything that draws into
    // it.
    std::unique_ptr<render::Window> window;
    try {
        render::WindowOptions options;
        // With vsync on, the loop would time the display's refresh interval instead of the frame.
        options.vsync = false;
        options.hidden = true;
        window = std::make_unique<render::Window>(options);
    } catch (const render::RenderError& e) {
        // A machine without a usable display reports the benchmark as skipped, and the rest still
        // run.
        state.SkipWithError(e.what());
        return;
    }
    render::GlRenderer renderer(*window);
    render::Renderer::SetCurrent(&renderer);
    {
        // The inner scope destroys the scene renderer, the meshes and the engine while the
        // renderer is still current and its window still open.
        core::Engine engine;
        std::vector<std::shared_ptr<render::Mesh>> meshes;
        BuildRoad(meshes);
        BuildUi();
        render::SceneRenderer sceneRenderer(engine);
        engine.Step();
        for (auto _ : state) {
            engine.Step();
        }
        // Read after the loop, so it is the count of the last frame and not a sum.
        state.counters["draw_calls"] = renderer.LastDrawCalls();
    }
    // The current renderer is a plain pointer to a local, so it is cleared before that local goes
    // away.
    render::Renderer::SetCurrent(nullptr);
}
// Real time also counts waits on the graphics driver, which CPU time would leave out.
BENCHMARK(BM_WindowedFrame)->Unit(benchmark::kMillisecond)->UseRealTime();

}  // namespace
