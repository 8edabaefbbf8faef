/*
 * Checks rectangle geometry: how anchors, pivot, size and anchored position place a rectangle in
 * its parent, how it follows changes to that parent, and how screen points map back into it. Most
 * of the tests use bare objects without a canvas, often under the parent from MakeParent, so that
 * the expected corners can be worked out by hand. The last two cover the scale factor for a screen
 * size and its effect on a root canvas.
 */
#include <cmath>

#include <glm/gtc/quaternion.hpp>

#include <engine/ui/CanvasScaler.h>
#include <engine/ui/RectTransformUtility.h>

#include "UiFixture.h"

namespace engine::ui::testing {
namespace {

class RectTransformTest : public UiFixture {};

void ExpectNear(glm::vec2 actual, glm::vec2 expected, const std::string& label) {
    EXPECT_NEAR(actual.x, expected.x, 1e-3f) << label;
    EXPECT_NEAR(actual.y, expected.y, 1e-3f) << label;
}

// A 200 x 100 parent whose pivot sits at its lower-left corner, at world (50, 60).
core::GameObject& MakeParent() {
    auto& parent = core::GameObject::Create("Parent");
    auto& rect = parent.AddComponent<RectTransform>();
    rect.SetPivot({0.0f, 0.0f});
    rect.SetSizeDelta({200.0f, 100.0f});
    // The pivot is the lower-left corner, so this position is that corner, and a later change of
    // size grows the rectangle up and to the right.
    parent.transform().SetPosition({50.0f, 60.0f, 0.0f});
    return parent;
}

TEST_F(RectTransformTest, AnchorsPivotAndSizeGiveTheRectangleInTheParent) {
    struct Case {
        const char* label;
        glm::vec2 anchorMin, anchorMax, pivot, sizeDelta, anchoredPosition;
        // The expected results; the fields above are the input to the setters.
        glm::vec2 size, worldMin;
    };
    // The size is the anchors' span in the parent plus sizeDelta, and the pivot lands on the
    // anchor point plus anchoredPosition. With insets: 200 - 20 = 180 and 100 - 10 = 90 around the
    // centre (150, 110), so the lower-left corner is (60, 65). From the top right: (250, 160) less
    // (10, 5) is the upper corner, and less (40, 20) gives (200, 135).
    const Case cases[] = {
        {"centred point anchor",
         {0.5f, 0.5f},
         {0.5f, 0.5f},
         {0.5f, 0.5f},
         {40, 20},
         {0, 0},
         {40, 20},
         {130, 100}},
        {"lower-left pivot", {0.5f, 0.5f}, {0.5f, 0.5f}, {0, 0}, {40, 20}, {0, 0}, {40, 20}, {150, 110}},
        {"top-right anchor, offset in", {1, 1}, {1, 1}, {1, 1}, {40, 20}, {-10, -5}, {40, 20}, {200, 135}},
        {"stretched with insets", {0, 0}, {1, 1}, {0.5f, 0.5f}, {-20, -10}, {0, 0}, {180, 90}, {60, 65}},
        {"stretched across only", {0, 1}, {1, 1}, {0.5f, 1}, {0, 30}, {0, 0}, {200, 30}, {50, 130}},
    };
    auto& parent = MakeParent();
    for (const Case& c : cases) {
        auto& child = core::GameObject::Create(c.label, &parent.transform());
        auto& rect = child.AddComponent<RectTransform>();
        rect.SetAnchors(c.anchorMin, c.anchorMax);
        rect.SetPivot(c.pivot);
        rect.SetSizeDelta(c.sizeDelta);
        rect.SetAnchoredPosition(c.anchoredPosition);
        ExpectNear(rect.size(), c.size, c.label);
        ExpectNear(glm::vec2{rect.GetWorldCorners()[0]}, c.worldMin, c.label);
        // Reads the position back, so that setter and getter are known to agree under each set of
        // anchors.
        ExpectNear(rect.anchoredPosition(), c.anchoredPosition, c.label);
    }
}

TEST_F(RectTransformTest, ChildrenFollowTheirParentsSizeAndKeepTheirAnchoredPosition) {
    auto& parent = MakeParent();
    auto& pinned = core::GameObject::Create("Pinned", &parent.transform()).AddComponent<RectTransform>();
    pinned.SetAnchors({1, 1}, {1, 1});
    pinned.SetSizeDelta({10, 10});
    pinned.SetAnchoredPosition({-5, -5});
    auto& stretched =
        core::GameObject::Create("Stretched", &parent.transform()).AddComponent<RectTransform>();
    stretched.Stretch();

    parent.GetComponent<RectTransform>()->SetSizeDelta({300.0f, 150.0f});

    // The centre is 5 in from the corner and half the size is 5, so the corners meet at (350,
    // 210), where the enlarged parent now ends.
    ExpectNear(glm::vec2{pinned.GetWorldCorners()[2]}, {50 + 300 - 0, 60 + 150 - 0},
               "pinned top-right corner");
    ExpectNear(pinned.anchoredPosition(), {-5, -5}, "pinned offset");
    ExpectNear(stretched.size(), {300, 150}, "stretched size");

    // Moving the Transform (as a tween does) moves the anchored position with it.
    pinned.transform().SetLocalPosition(pinned.transform().localPosition() + glm::vec3{-20.0f, 0.0f, 0.0f});
    ExpectNear(pinned.anchoredPosition(), {-25, -5}, "after a direct move");
}

TEST_F(RectTransformTest, ReparentingKeepsTheAnchoredPositionOnceRefreshed) {
    auto& a = MakeParent();
    auto& b = core::GameObject::Create("B");
    auto& bRect = b.AddComponent<RectTransform>();
    bRect.SetSizeDelta({400.0f, 400.0f});
    auto& child = core::GameObject::Create("Child", &a.transform()).AddComponent<RectTransform>();
    child.SetAnchoredPosition({7, 3});
    // In the first parent the centre anchor lay at (100, 50) from the pivot, which put the child
    // at (107, 53) locally. In B it falls on the pivot itself, so the same anchored position now
    // means (7, 3).
    child.transform().SetParent(&b.transform(), false);
    // Works the placement out again for the new parent; the checks below hold from here on.
    child.Refresh();
    ExpectNear(child.anchoredPosition(), {7, 3}, "anchored position");
    ExpectNear(glm::vec2{child.transform().position()}, {7, 3}, "centre of B is its origin");
}

TEST_F(RectTransformTest, OffsetsAndEdgeInsetsAreTheInverseOfEachOther) {
    auto& parent = MakeParent();
    auto& rect = core::GameObject::Create("R", &parent.transform()).AddComponent<RectTransform>();
    rect.Stretch();
    // On a stretched rectangle the offsets are the distances of its lower-left and upper-right
    // corners from the parent's, so the size is 200 - 10 - 30 = 160 by 100 - 20 - 5 = 75.
    rect.SetOffsetMin({10, 20});
    rect.SetOffsetMax({-30, -5});
    ExpectNear(rect.offsetMin(), {10, 20}, "offsetMin");
    ExpectNear(rect.offsetMax(), {-30, -5}, "offsetMax");
    ExpectNear(rect.size(), {160, 75}, "size");

    rect.SetInsetAndSizeFromParentEdge(Edge::Top, 15, 40);
    const auto corners = rect.GetWorldCorners();
    // Corner 1 is the upper left. The parent's top is at 160, so the inset of 15 puts this edge at
    // 145 and the lower one at 105.
    EXPECT_NEAR(corners[1].y, 60 + 100 - 15, 1e-3f);
    EXPECT_NEAR(corners[1].y - corners[0].y, 40, 1e-3f);
}

TEST_F(RectTransformTest, ScreenPointsMapIntoScaledAndRotatedRectangles) {
    auto& object = core::GameObject::Create("Panel");
    auto& rect = object.AddComponent<RectTransform>();
    rect.SetSizeDelta({100.0f, 50.0f});
    object.transform().SetPosition({200.0f, 300.0f, 0.0f});
    object.transform().SetLocalScale({2.0f, 2.0f, 1.0f});

    // The distance from the centre is (100, 50) on the screen; halved by the scale of 2 it is (50,
    // 25), the rectangle's upper-right corner.
    ExpectNear(*RectTransformUtility::ScreenPointToLocalPointInRectangle(rect, {300.0f, 350.0f}), {50, 25},
               "scaled");
    // Doubled, the rectangle covers x 100 to 300 and y 250 to 350, and the two points lie 1 inside
    // and 1 outside its right edge.
    EXPECT_TRUE(RectTransformUtility::RectangleContainsScreenPoint(rect, {299.0f, 349.0f}));
    EXPECT_FALSE(RectTransformUtility::RectangleContainsScreenPoint(rect, {301.0f, 300.0f}));

    object.transform().SetLocalScale({1.0f, 1.0f, 1.0f});
    object.transform().SetLocalEulerAngles({0.0f, 0.0f, 90.0f});
    // Turned a quarter about z: its long side now runs along the screen's y.
    EXPECT_TRUE(RectTransformUtility::RectangleContainsScreenPoint(rect, {200.0f, 345.0f}));
    EXPECT_FALSE(RectTransformUtility::RectangleContainsScreenPoint(rect, {245.0f, 300.0f}));

    // Edge-on to the screen there is no point to be had.
    object.transform().SetLocalEulerAngles({0.0f, 90.0f, 0.0f});
    EXPECT_FALSE(
        RectTransformUtility::ScreenPointToLocalPointInRectangle(rect, {200.0f, 300.0f}).has_value());
}

TEST_F(RectTransformTest, TheScalerMatchesTheReferenceByWidthHeightOrABlend) {
    struct Case {
        glm::vec2 screen;
        float match;
        float expected;
    };
    // A match of 0 takes the width's ratio to 540 and 1 the height's ratio to 960. The blend
    // multiplies and does not average: ratios 2 and 1 give the root of 2, not 1.5, and 0.5 and 2
    // cancel out to 1.
    const Case cases[] = {
        {{540, 960}, 0.0f, 1.0f},  {{1080, 1920}, 0.0f, 2.0f},           {{1080, 960}, 0.0f, 2.0f},
        {{1080, 960}, 1.0f, 1.0f}, {{1080, 960}, 0.5f, std::sqrt(2.0f)}, {{270, 1920}, 0.5f, 1.0f},
    };
    auto& object = core::GameObject::Create("Scaled");
    auto& scaler = object.AddComponent<CanvasScaler>();
    for (const Case& c : cases) {
        scaler.matchWidthOrHeight = c.match;
        EXPECT_NEAR(scaler.ComputeScaleFactor(c.screen), c.expected, 1e-4f)
            << c.screen.x << "x" << c.screen.y;
    }
}

TEST_F(RectTransformTest, ARootCanvasCoversTheScreenInReferenceUnits) {
    Canvas& canvas = MakeCanvas();
    canvas.gameObject().AddComponent<CanvasScaler>();
    auto& corner = MakeRect(canvas.transform(), "TopRight", {0, 0}, {54, 96}).AddComponent<Image>();
    // Anchors and pivot in the same corner make the image touch the canvas's upper-right corner at
    // offset 0.
    corner.rectTransform().SetAnchors({1, 1}, {1, 1});
    corner.rectTransform().SetPivot({1, 1});
    corner.rectTransform().SetAnchoredPosition({0, 0});

    // Twice the reference size both ways, so the scale is 2 whatever the match setting.
    UiSystem::UpdateCanvases({1080.0f, 1920.0f});

    ExpectNear(canvas.rectTransform().size(), {540, 960}, "canvas size in reference units");
    const Rect screen = RectTransformUtility::ScreenRect(corner.rectTransform());
    // The 54 x 96 image covers 108 x 192 pixels, so it starts at (972, 1728).
    ExpectNear(screen.Min(), {1080 - 108, 1920 - 192}, "corner on a doubled screen");
    ExpectNear(screen.Max(), {1080, 1920}, "corner max");
}

}  // namespace
}  // namespace engine::ui::testing
