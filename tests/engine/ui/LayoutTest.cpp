/*
 * Checks how a horizontal group sizes and places two children, changing its settings step by step
 * on one row and reading the result back as pairs of x and width. Columns updates the canvases
 * before it measures, and an expectation builds on the settings left by those above it.
 */
#include <engine/ui/LayoutGroup.h>

#include "UiFixture.h"

namespace engine::ui::testing {
namespace {

class LayoutTest : public UiFixture {};

// Lower-left x and width of each child, after one canvas update.
std::vector<glm::vec2> Columns(core::Transform& row) {
    UiSystem::UpdateCanvases({540.0f, 960.0f});
    std::vector<glm::vec2> columns;
    for (std::size_t i = 0; i < row.childCount(); ++i) {
        auto& rect = *row.GetChild(i).gameObject().GetComponent<RectTransform>();
        // Corner 0 is the lower left and corner 2 the upper right.
        const auto corners = rect.GetWorldCorners();
        columns.push_back({corners[0].x, corners[2].x - corners[0].x});
    }
    return columns;
}

TEST_F(LayoutTest, AHorizontalGroupSizesAndPlacesItsChildren) {
    Canvas& canvas = MakeCanvas();
    auto& row = MakeRect(canvas.transform(), "Row", {0, 0}, {400, 50});  // spans x 70..470
    auto& group = row.AddComponent<HorizontalLayoutGroup>();
    group.padding.left = 10;
    group.padding.right = 10;
    group.spacing = 20;
    for (const float width : {60.0f, 100.0f}) {
        auto& child = MakeRect(row.transform(), "Child", {0, 0}, {width, 30});
        child.AddComponent<LayoutElement>().preferredWidth = width;
    }
    using C = std::vector<glm::vec2>;

    EXPECT_EQ(Columns(row.transform()), (C{{80, 60}, {160, 100}})) << "own sizes, packed from the left";
    group.childAlignment = Alignment::MiddleRight;
    // The right padding ends the row at 470 - 10 = 460, so the children start at 360 and at 360 -
    // 20 - 60 = 280.
    EXPECT_EQ(Columns(row.transform()), (C{{280, 60}, {360, 100}})) << "packed to the right";
    group.childControlWidth = true;
    group.childForceExpandWidth = true;
    // Padding and spacing leave 360, the preferred widths take 160, and each child gets 100 of the
    // rest.
    EXPECT_EQ(Columns(row.transform()), (C{{80, 160}, {260, 200}})) << "the spare 200 shared evenly";
    row.transform().GetChild(0).gameObject().GetComponent<LayoutElement>()->flexibleWidth = 3;
    group.childForceExpandWidth = false;
    EXPECT_EQ(Columns(row.transform()), (C{{80, 260}, {360, 100}})) << "only the flexible child grows";
    row.transform().GetChild(1).gameObject().SetActive(false);
    EXPECT_EQ(Columns(row.transform())[0], (glm::vec2{80, 380})) << "inactive children take no room";
}

}  // namespace
}  // namespace engine::ui::testing
