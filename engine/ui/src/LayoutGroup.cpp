/*
 * Places child rectangles in a row or a column, and sizes a rectangle to fit its content. Both
 * group methods start from LayoutChildren, which snapshots the taking-part children and their
 * sizes: SetLayout then writes anchors, size and position to them, while the member GetLayoutSizes
 * just reports what the group would need. ContentSizeFitter works on its own rectangle, reading
 * the layout sizes and resizing the axes whose fit mode asks for it.
 */
#include <engine/ui/LayoutGroup.h>

#include <algorithm>
#include <vector>

#include <engine/core/GameObject.h>

#include "ComponentCache.h"

namespace engine::ui {

namespace {

// Measured before any child is moved, so resizing one child cannot change the numbers used for the
// next.
struct Child {
    RectTransform* rect;
    LayoutSizes sizes;
    glm::vec2 current;
};

// Children without a RectTransform, or that do not take part in layout, are left out entirely and
// so get neither a slot nor spacing.
std::vector<Child> LayoutChildren(core::Transform& parent) {
    std::vector<Child> children;
    for (std::size_t i = 0; i < parent.childCount(); ++i) {
        auto* rect = detail::FirstOf<RectTransform>(parent.GetChild(i).gameObject());
        if (rect != nullptr && TakesPartInLayout(*rect)) {
            children.push_back(Child{rect, GetLayoutSizes(*rect), rect->size()});
        }
    }
    return children;
}

// 0 at the start of an axis, 0.5 in the middle, 1 at the end; the vertical axis starts at the top.
float AlignmentFraction(Alignment alignment, int axis) {
    // Relies on Alignment being numbered row by row, three to a row: value 5 is column 2, row 1,
    // giving 1 horizontally and 0.5 vertically.
    const int index = static_cast<int>(alignment);
    const int column = index % 3;
    const int row = index / 3;
    return static_cast<float>(axis == 0 ? column : row) * 0.5f;
}

}  // namespace

void HorizontalOrVerticalLayoutGroup::SetLayout() {
    auto* self = GetComponent<RectTransform>();
    if (self == nullptr) {
        return;
    }
    std::vector<Child> children = LayoutChildren(transform());
    if (children.empty()) {
        return;
    }
    // Reverses the local list alone; the order of the children in the hierarchy stays as it is.
    if (reverseArrangement) {
        std::reverse(children.begin(), children.end());
    }
    // Axis 0 is x and axis 1 is y; the arrays and vectors below are indexed by these two numbers.
    const int along = vertical_ ? 1 : 0;
    const int across = 1 - along;
    const bool control[2] = {childControlWidth, childControlHeight};
    const bool expand[2] = {childForceExpandWidth, childForceExpandHeight};
    const glm::vec2 inner{self->size().x - padding.left - padding.right,
                          self->size().y - padding.top - padding.bottom};
    const float start[2] = {padding.left, padding.top};
    const std::size_t n = children.size();

    // Sizes along the axis, and the slot each child occupies there.
    std::vector<float> sizes(n);
    std::vector<float> slots(n);
    // The early return guarantees n is at least 1, so the unsigned n - 1 cannot wrap. With an
    // inner width of 320, spacing 10 and three children, 300 is left to share.
    const float available = inner[along] - spacing * static_cast<float>(n - 1);
    if (control[along]) {
        float totalMin = 0.0f;
        float totalPreferred = 0.0f;
        float totalWeight = 0.0f;
        for (const Child& c : children) {
            totalMin += c.sizes.min[along];
            totalPreferred += c.sizes.preferred[along];
            // Forced expansion raises a weight to at least 1, so children with no flexible size
            // still get a share. The loop below must use the same rule, or the shares would not
            // add up to the leftover.
            totalWeight += expand[along] ? std::max(c.sizes.flexible[along], 1.0f) : c.sizes.flexible[along];
        }
        for (std::size_t i = 0; i < n; ++i) {
            const LayoutSizes& s = children[i].sizes;
            // With room for all preferred sizes, the leftover is split by weight: 300 available,
            // two children preferring 100 and weights 1 and 3 give 125 and 175.
            if (available >= totalPreferred) {
                const float weight = expand[along] ? std::max(s.flexible[along], 1.0f) : s.flexible[along];
                const float extra =
                    totalWeight > 0.0f ? (available - totalPreferred) * weight / totalWeight : 0.0f;
                sizes[i] = s.preferred[along] + extra;
            } else {
                // Too little room: all children move the same fraction from minimum to preferred.
                // Totals of 100 and 200 with 150 available give t = 0.5. Below the total minimum t
                // stays 0, and the children run past the inner area.
                const float range = totalPreferred - totalMin;
                const float t = range > 0.0f ? std::clamp((available - totalMin) / range, 0.0f, 1.0f) : 0.0f;
                sizes[i] = s.min[along] + (s.preferred[along] - s.min[along]) * t;
            }
            slots[i] = sizes[i];
        }
    } else {
        float total = 0.0f;
        for (std::size_t i = 0; i < n; ++i) {
            sizes[i] = children[i].current[along];
            total += sizes[i];
        }
        // Uncontrolled children keep their size and just their slots grow. Two children of 100 in
        // 300, without spacing, get slots of 150.
        const float extra = expand[along] ? std::max(0.0f, available - total) / static_cast<float>(n) : 0.0f;
        for (std::size_t i = 0; i < n; ++i) {
            slots[i] = sizes[i] + extra;
        }
    }
    float used = spacing * static_cast<float>(n - 1);
    for (float slot : slots) {
        used += slot;
    }
    // Leftover space shifts the whole run: 300 inner and 200 used, centred, starts 50 past the
    // padding. When the children need more than there is, the maximum with 0 pins the run to the
    // start edge.
    float cursor =
        start[along] + std::max(0.0f, inner[along] - used) * AlignmentFraction(childAlignment, along);

    for (std::size_t i = 0; i < n; ++i) {
        const Child& c = children[i];
        RectTransform& rect = *c.rect;
        // Across the axis.
        float crossSize = c.current[across];
        // Children do not compete across the axis, so an expanding or flexible one takes the full
        // inner size. The upper bound is raised to the minimum because std::clamp requires its
        // bounds in order.
        if (control[across]) {
            crossSize = (expand[across] || c.sizes.flexible[across] > 0.0f)
                            ? inner[across]
                            : std::clamp(c.sizes.preferred[across], c.sizes.min[across],
                                         std::max(inner[across], c.sizes.min[across]));
        }
        const float crossOffset =
            start[across] + (inner[across] - crossSize) * AlignmentFraction(childAlignment, across);
        // Within its slot a child sits by the alignment as well.
        const float alongOffset = cursor + (slots[i] - sizes[i]) * AlignmentFraction(childAlignment, along);

        glm::vec2 size;
        size[along] = sizes[i];
        size[across] = crossSize;
        glm::vec2 topLeft;
        topLeft[along] = alongOffset;
        topLeft[across] = crossOffset;

        // Both anchors on the parent's top-left corner make the size delta equal the size, and the
        // position an offset from that corner.
        rect.SetAnchors(glm::vec2{0.0f, 1.0f}, glm::vec2{0.0f, 1.0f});
        rect.SetSizeDelta(size);
        const glm::vec2 pivot = rect.pivot();
        // Turns a top-left corner measured downwards into a pivot position measured upwards:
        // corner (10, 20), size (100, 40) and a centred pivot give (60, -40).
        rect.SetAnchoredPosition({topLeft.x + pivot.x * size.x, -(topLeft.y + (1.0f - pivot.y) * size.y)});
        cursor += slots[i] + spacing;
    }
}

LayoutSizes HorizontalOrVerticalLayoutGroup::GetLayoutSizes() {
    const std::vector<Child> children = LayoutChildren(transform());
    const int along = vertical_ ? 1 : 0;
    const bool control[2] = {childControlWidth, childControlHeight};
    LayoutSizes total;
    for (const Child& c : children) {
        for (int axis = 0; axis < 2; ++axis) {
            // A size the group does not control counts as fixed, so the current size serves as
            // both preferred and minimum.
            const float preferred = control[axis] ? c.sizes.preferred[axis] : c.current[axis];
            const float min = control[axis] ? c.sizes.min[axis] : c.current[axis];
            if (axis == along) {
                total.preferred[axis] += preferred;
                total.min[axis] += min;
            } else {
                total.preferred[axis] = std::max(total.preferred[axis], preferred);
                total.min[axis] = std::max(total.min[axis], min);
            }
        }
    }
    // The empty check keeps the unsigned size() - 1 from wrapping. Padding is still added below,
    // so a group without children asks for its padding.
    const float gaps = children.empty() ? 0.0f : spacing * static_cast<float>(children.size() - 1);
    total.preferred[along] += gaps;
    total.min[along] += gaps;
    const glm::vec2 pad{padding.left + padding.right, padding.top + padding.bottom};
    total.preferred += pad;
    total.min += pad;
    return total;
}

void ContentSizeFitter::SetLayout() {
    auto* rect = GetComponent<RectTransform>();
    if (rect == nullptr) {
        return;
    }
    // Read once for both axes, so the vertical fit uses sizes taken before the horizontal one is
    // applied.
    const LayoutSizes sizes = GetLayoutSizes(*rect);
    const FitMode fits[2] = {horizontalFit, verticalFit};
    for (int axis = 0; axis < 2; ++axis) {
        if (fits[axis] == FitMode::Unconstrained) {
            continue;
        }
        const float value = fits[axis] == FitMode::MinSize ? sizes.min[axis] : sizes.preferred[axis];
        // The tolerance keeps rounding differences from causing a resize, which would refresh the
        // whole subtree.
        if (std::abs(rect->size()[axis] - value) > 1e-4f) {
            rect->SetSizeWithCurrentAnchors(static_cast<Axis>(axis), value);
        }
    }
}

}  // namespace engine::ui
