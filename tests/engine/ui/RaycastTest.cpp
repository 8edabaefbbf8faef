/*
 * Checks which objects lie under a screen point and in what order. HitsAt lays the canvases out
 * for a 540 x 960 screen, casts through the event system and reduces the results to names, topmost
 * first. The tests keep changing one scene between calls, so an expectation rests on the changes
 * made above it.
 */
#include <engine/render/Camera.h>
#include <engine/ui/CanvasGroup.h>
#include <engine/ui/RectMask2D.h>

#include "UiFixture.h"

namespace engine::ui::testing {
namespace {

class RaycastTest : public UiFixture {
  protected:
    // Names of the objects hit at a screen point, topmost first.
    std::vector<std::string> HitsAt(glm::vec2 screen) {
        // No frame is stepped in these tests, so changes to the scene are brought into the layout
        // here before the cast.
        UiSystem::UpdateCanvases({540.0f, 960.0f});
        PointerEventData data(&events());
        data.position = screen;
        std::vector<RaycastResult> results;
        events().RaycastAll(data, results);
        std::vector<std::string> names;
        for (const RaycastResult& r : results) {
            names.push_back(r.gameObject->name());
        }
        return names;
    }
};

using Names = std::vector<std::string>;

TEST_F(RaycastTest, HitsComeTopmostFirstAcrossSiblingsCanvasesAndSortingOverrides) {
    Canvas& low = MakeCanvas("Low", 0);
    Canvas& high = MakeCanvas("High", 5);
    MakeImage(high.transform(), "HighPanel", {0, 0}, {300, 300});
    MakeImage(low.transform(), "LowBack", {0, 0}, {300, 300});
    MakeImage(low.transform(), "LowFront", {0, 0}, {100, 100});
    // The higher sorting order comes first, and within one canvas the later sibling lies above the
    // earlier one.
    EXPECT_EQ(HitsAt(Screen({0, 0})), (Names{"HighPanel", "LowFront", "LowBack"}));

    // A nested canvas that overrides sorting rises above the higher root canvas (its own raycaster needed).
    auto& nested = MakeRect(low.transform(), "Focus", {0, 0}, {50, 50});
    auto& nestedCanvas = nested.AddComponent<Canvas>();
    nestedCanvas.SetOverrideSorting(true);
    nestedCanvas.SetSortingOrder(10);
    nested.AddComponent<Image>();
    // Low's raycaster does not report Focus either, although Focus is among its descendants.
    EXPECT_EQ(HitsAt(Screen({0, 0})), (Names{"HighPanel", "LowFront", "LowBack"}))
        << "a nested canvas without its own raycaster is not hit";
    nested.AddComponent<GraphicRaycaster>();
    EXPECT_EQ(HitsAt(Screen({0, 0})), (Names{"Focus", "HighPanel", "LowFront", "LowBack"}));

    // Re-ordering siblings re-orders hits.
    low.transform().Find("LowBack")->SetAsLastSibling();
    // This point is inside LowBack, which reaches 150 units from the centre, but outside LowFront,
    // which reaches 50.
    EXPECT_EQ(HitsAt(Screen({100, 100})), (Names{"HighPanel", "LowBack"}));
    // Behind Focus and HighPanel, and now ahead of LowFront.
    EXPECT_EQ(HitsAt(Screen({0, 0}))[2], "LowBack");
}

TEST_F(RaycastTest, CameraCanvasesSortByCameraDepthBelowOverlays) {
    auto& cameraObject = core::GameObject::Create("Camera");
    auto& camera = cameraObject.AddComponent<render::Camera>();
    camera.depth = 10;
    // The sorting orders are set against the expected result: the overlay wins with -100 over 100,
    // so they do not decide between an overlay and a camera canvas.
    Canvas& overlay = MakeCanvas("Overlay", -100);
    Canvas& onCamera = MakeCanvas("OnCamera", 100);
    onCamera.SetRenderMode(RenderMode::ScreenSpaceCamera);
    onCamera.SetWorldCamera(&camera);
    MakeImage(overlay.transform(), "OverlayImage", {0, 0}, {100, 100});
    MakeImage(onCamera.transform(), "CameraImage", {0, 0}, {100, 100});
    EXPECT_EQ(HitsAt(Screen({0, 0})), (Names{"OverlayImage", "CameraImage"}));

    // Without its camera it is an overlay and its sorting order counts.
    cameraObject.SetActive(false);
    // Both are overlays now, and 100 beats -100.
    EXPECT_EQ(HitsAt(Screen({0, 0})), (Names{"CameraImage", "OverlayImage"}));
}

TEST_F(RaycastTest, GroupsMasksAndTargetsDecideWhatCanBeHit) {
    Canvas& canvas = MakeCanvas();
    auto& panel = MakeRect(canvas.transform(), "Panel", {0, 0}, {200, 200});
    auto& group = panel.AddComponent<CanvasGroup>();
    MakeImage(panel.transform(), "InPanel", {0, 0}, {100, 100});
    auto& inner = MakeRect(panel.transform(), "Inner", {0, 0}, {100, 100});
    auto& innerGroup = inner.AddComponent<CanvasGroup>();
    innerGroup.SetIgnoreParentGroups(true);
    inner.AddComponent<Image>();
    Image& silent = MakeImage(canvas.transform(), "Silent", {0, 0}, {100, 100});
    // As the last sibling it would head the list if it were a target.
    silent.SetRaycastTarget(false);

    EXPECT_EQ(HitsAt(Screen({0, 0})), (Names{"Inner", "InPanel"}));
    group.SetBlocksRaycasts(false);
    EXPECT_EQ(HitsAt(Screen({0, 0})), (Names{"Inner"}))
        << "a group that ignores its parents blocks by itself";
    innerGroup.SetBlocksRaycasts(false);
    EXPECT_TRUE(HitsAt(Screen({0, 0})).empty());
    // A disabled group has no say, although both still have blocking switched off.
    group.SetEnabled(false);
    innerGroup.SetEnabled(false);
    EXPECT_EQ(HitsAt(Screen({0, 0})), (Names{"Inner", "InPanel"}));

    // A mask hides what sticks out of it; inactive objects are never hit.
    auto& viewport = MakeRect(canvas.transform(), "Viewport", {0, 200}, {100, 100});
    viewport.AddComponent<RectMask2D>();
    MakeImage(viewport.transform(), "Long", {0, 0}, {100, 400});
    // The viewport spans y 150 to 250 and Long 0 to 400, so 240 is inside both and 300 is cut off
    // by the mask. Panel ends at 100 and adds no hits here.
    EXPECT_EQ(HitsAt(Screen({0, 240})), (Names{"Long"}));
    EXPECT_TRUE(HitsAt(Screen({0, 300})).empty()) << "outside the viewport";
    viewport.SetActive(false);
    EXPECT_TRUE(HitsAt(Screen({0, 240})).empty());
}

}  // namespace
}  // namespace engine::ui::testing
