#pragma once

#include <glm/vec2.hpp>

#include <engine/core/Behaviour.h>

namespace engine::ui {

class RectTransform;

// Sizes a layout group reads from an element: the least it may get, what it would like, and its share of
// space left over (0 takes none).
struct LayoutSizes {
    glm::vec2 min{0.0f};
    glm::vec2 preferred{0.0f};
    glm::vec2 flexible{0.0f};
};

// Implemented by behaviours whose content has a natural size (text, images, layout groups).
class ILayoutSource {
  public:
    virtual ~ILayoutSource() = default;
    virtual LayoutSizes GetLayoutSizes() = 0;
};

// Overrides the sizes a layout group sees for its object; a negative value keeps what the object's own
// content reports. `ignoreLayout` takes the object out of its parent's layout entirely.
class LayoutElement : public core::Behaviour {
  public:
    bool ignoreLayout = false;
    float minWidth = -1.0f;
    float minHeight = -1.0f;
    float preferredWidth = -1.0f;
    float preferredHeight = -1.0f;
    float flexibleWidth = -1.0f;
    float flexibleHeight = -1.0f;
};

// The sizes of the element on `rect`'s object: the largest its enabled content sources report, then the
// LayoutElement overrides; preferred is never below min.
LayoutSizes GetLayoutSizes(RectTransform& rect);
// True when the element takes part in its parent's layout (active, and not ignoring layout).
bool TakesPartInLayout(RectTransform& rect);

}  // namespace engine::ui
