/*
 * Registers a scene that builds the window demo from code: a camera with a plain background, an
 * event system, a canvas and a dependency injection context. The canvas is made before the context
 * because the demo's views are placed under it. The context's installers then supply the signal
 * bus, the window system and the demo's own windows.
 */
#include <content/simpleui-demo/SimpleUiDemoScene.h>

#include <engine/core/GameObject.h>
#include <engine/core/SceneManager.h>
#include <engine/di/SceneContext.h>
#include <engine/render/Camera.h>
#include <engine/ui/Canvas.h>
#include <engine/ui/CanvasScaler.h>
#include <engine/ui/EventSystem.h>
#include <engine/ui/RectTransform.h>

#include <simpleui/CustomGraphicRaycaster.h>
#include <simpleui/SimpleUiInstaller.h>

#include "DemoWindows.h"

namespace doorzone {

void RegisterSimpleUiDemoScene(engine::core::SceneManager& scenes) {
    scenes.RegisterScene(kSimpleUiDemoScene, [](engine::core::Scene&) {
        using engine::core::GameObject;
        auto& camera = GameObject::Create("Camera").AddComponent<engine::render::Camera>();
        camera.clearFlags = engine::render::ClearFlags::SolidColor;
        camera.backgroundColor = {0.07f, 0.08f, 0.10f, 1.0f};

        GameObject::Create("EventSystem").AddComponent<engine::ui::EventSystem>();

        auto& canvasObject = GameObject::Create("Canvas");
        canvasObject.AddComponent<engine::ui::RectTransform>();
        canvasObject.AddComponent<engine::ui::Canvas>();
        canvasObject.AddComponent<engine::ui::CanvasScaler>();
        canvasObject.AddComponent<SimpleUi::CustomGraphicRaycaster>();

        auto& contextObject = GameObject::Create(kSimpleUiDemoContext);
        auto& context = contextObject.AddComponent<engine::di::SceneContext>();
        auto& installer = contextObject.AddComponent<SimpleUi::SimpleUiInstaller>();
        installer.windowLayer = SimpleUi::EWindowLayer::Local;
        // Captured by value in the last installer, so that lambda holds no reference to a local of
        // this builder should it run after the builder returns.
        engine::core::Transform* canvas = &canvasObject.transform();
        // Added in order of need: the signal bus first, then the window system, then the demo
        // windows that rely on both.
        context.AddInstaller([](engine::di::DiContainer& container) { container.InstallSignalBus(); });
        context.AddInstaller(installer);
        context.AddInstaller(
            [canvas](engine::di::DiContainer& container) { demo::InstallDemoWindows(container, *canvas); });
    });
}

}  // namespace doorzone
