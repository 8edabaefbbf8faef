#pragma once

#include <engine/core/Behaviour.h>
#include <engine/render/TextLayout.h>
#include <engine/ui/LayoutElement.h>
#include <engine/ui/RectTransform.h>

namespace engine::ui {

// Where content sits in the space it is given (the same nine positions as text).
using Alignment = render::TextAlignment;

struct Padding {
    float left = 0.0f;
    float right = 0.0f;
    float top = 0.0f;
    float bottom = 0.0f;
};

// Places the active children of its object in one row (horizontal) or one column (vertical, top down),
// every frame before drawing. Children are anchored to the group's upper-left corner.
//
// Along the group's axis: with `childControl...` a child gets its preferred size (LayoutElement / content),
// shrunk towards its minimum when space is short and grown by its flexible share when space is left
// (`childForceExpand...` counts every child as flexible); without it, a child keeps its own size and
// `childForceExpand...` only spreads the slots. Across the axis: with control a child gets the group's
// inner size when forced to expand, else its preferred size; without control it keeps its size. Space
// left over is placed by `childAlignment`.
class HorizontalOrVerticalLayoutGroup : public core::Behaviour, public ILayoutSource {
  public:
    Padding padding;
    float spacing = 0.0f;
    Alignment childAlignment = Alignment::UpperLeft;
    bool childControlWidth = false;
    bool childControlHeight = false;
    bool childForceExpandWidth = false;
    bool childForceExpandHeight = false;
    // Right to left, or bottom up.
    bool reverseArrangement = false;

    // Places the children now (the canvas system calls it every frame).
    void SetLayout();
    // Padding plus the children's sizes (and spacing) along the axis; padding plus the largest across it.
    LayoutSizes GetLayoutSizes() override;

  protected:
    explicit HorizontalOrVerticalLayoutGroup(bool vertical) : vertical_(vertical) {}

  private:
    bool vertical_;
};

class VerticalLayoutGroup : public HorizontalOrVerticalLayoutGroup {
  public:
    VerticalLayoutGroup() : HorizontalOrVerticalLayoutGroup(true) {}
};

class HorizontalLayoutGroup : public HorizontalOrVerticalLayoutGroup {
  public:
    HorizontalLayoutGroup() : HorizontalOrVerticalLayoutGroup(false) {}
};

enum class FitMode { Unconstrained, MinSize, PreferredSize };

// Sizes its own rectangle to its content (for a scroll rect's content: the layout group's preferred size),
// every frame before drawing.
class ContentSizeFitter : public core::Behaviour {
  public:
    FitMode horizontalFit = FitMode::Unconstrained;
    FitMode verticalFit = FitMode::Unconstrained;

    // Applies the fit now (the canvas system calls it every frame).
    void SetLayout();
};

}  // namespace engine::ui
