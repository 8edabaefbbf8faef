/*
 * Registers templates for the UI, project and game canvases and for the event system. The three
 * canvases are put together by MakeCanvas and differ in sorting order, and the game canvas also
 * gets a child camera.
 */
#include "screens/CanvasFit.h"

#include <content/screens/ScreenTemplates.h>

#include <engine/core/GameObject.h>
#include <engine/core/Templates.h>
#include <engine/render/Camera.h>
#include <engine/ui/Canvas.h>
#include <engine/ui/CanvasScaler.h>
#include <engine/ui/EventSystem.h>
#include <engine/ui/GraphicRaycaster.h>
#include <engine/ui/RectTransform.h>

namespace doorzone::ScreenTemplates {
namespace {

using engine::core::GameObject;

// The project canvas draws over every scene canvas.
constexpr int kProjectSortingOrder = 100;

// CanvasFit looks for the CanvasScaler on its own object, so both have to sit on the root; without
// a scaler the fit returns early and the window shape is not followed.
engine::ui::Canvas& MakeCanvas(GameObject& root, int sortingOrder) {
    root.AddComponent<engine::ui::RectTransform>();
    auto& canvas = root.AddComponent<engine::ui::Canvas>();
    canvas.SetSortingOrder(sortingOrder);
    root.AddComponent<engine::ui::CanvasScaler>();
    root.AddComponent<CanvasFit>();
    root.AddComponent<engine::ui::GraphicRaycaster>();
    return canvas;
}

}  // namespace

void RegisterCanvases(engine::core::Templates& templates) {
    templates.Register(kUiCanvas, [](GameObject& root) { MakeCanvas(root, 0); });
    templates.Register(kProjectCanvas, [](GameObject& root) { MakeCanvas(root, kProjectSortingOrder); });
    templates.Register(kGameCanvas, [](GameObject& root) {
        MakeCanvas(root, 0);
        // Orders the canvas among cameras; it draws no scene of its own, so it stays disabled.
        auto& camera =
            GameObject::Create("UiCamera", &root.transform()).AddComponent<engine::render::Camera>();
        // Higher than the -10 of the scenes' backdrop camera, which keeps the two in a distinct
        // order.
        camera.depth = 5;
        camera.clearFlags = engine::render::ClearFlags::DepthOnly;
        camera.SetEnabled(false);
    });
    templates.Register(kEventSystem, [](GameObject& root) { root.AddComponent<engine::ui::EventSystem>(); });
}

}  // namespace doorzone::ScreenTemplates
