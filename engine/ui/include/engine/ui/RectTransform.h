#pragma once

#include <array>

#include <glm/vec2.hpp>
#include <glm/vec3.hpp>

#include <engine/core/Behaviour.h>
#include <engine/core/Ref.h>
#include <engine/ui/Rect.h>

namespace engine::ui {

enum class Axis { Horizontal = 0, Vertical = 1 };
enum class Edge { Left, Right, Top, Bottom };

// The rectangle of a UI element, placed relative to its parent's rectangle (UI space: y up, units are canvas
// units, which the root canvas scales to window units).
//
// Anchors are fractions of the parent rectangle (0,0 lower-left; 1,1 upper-right). Equal anchors pin the
// element to one point of the parent; apart, they stretch it with the parent. `sizeDelta` is the size minus
// the anchors' span; `anchoredPosition` is the pivot's offset from the anchor point (the anchors' span
// interpolated by the pivot). The element's Transform holds the resulting local position; this behaviour
// keeps it in step. Moving the Transform directly (a tween) moves `anchoredPosition` with it.
//
// The parent rectangle is the RectTransform on the parent object; without one it is a zero-size rectangle at
// the parent's origin. Main thread only.
class RectTransform : public core::Behaviour {
  public:
    RectTransform();

    glm::vec2 anchorMin() const { return anchorMin_; }
    glm::vec2 anchorMax() const { return anchorMax_; }
    glm::vec2 pivot() const { return pivot_; }
    glm::vec2 sizeDelta() const { return sizeDelta_; }
    glm::vec2 anchoredPosition() const;
    // Each setter keeps the other values and updates this element and everything below it at once.
    void SetAnchorMin(glm::vec2 value);
    void SetAnchorMax(glm::vec2 value);
    void SetAnchors(glm::vec2 min, glm::vec2 max);
    void SetPivot(glm::vec2 value);
    void SetSizeDelta(glm::vec2 value);
    void SetAnchoredPosition(glm::vec2 value);

    // Distance of the lower-left (offsetMin) and upper-right (offsetMax) corners from their anchors.
    glm::vec2 offsetMin() const;
    glm::vec2 offsetMax() const;
    void SetOffsetMin(glm::vec2 value);
    void SetOffsetMax(glm::vec2 value);
    // Makes the element fill its parent: anchors 0..1, no offsets.
    void Stretch();

    // The rectangle in local space (around the pivot, before the Transform's scale and rotation).
    Rect rect() const;
    glm::vec2 size() const;
    // Gives the element this size along `axis` with its current anchors.
    void SetSizeWithCurrentAnchors(Axis axis, float size);
    // Anchors the element to one parent edge, `inset` away from it and `size` long along that axis.
    void SetInsetAndSizeFromParentEdge(Edge edge, float inset, float size);

    // Corners in local space: lower-left, upper-left, upper-right, lower-right.
    std::array<glm::vec3, 4> GetLocalCorners() const;
    // The same corners in world space (for screen-space canvases world space is window units).
    std::array<glm::vec3, 4> GetWorldCorners();

    // The RectTransform of the parent object, or null.
    RectTransform* parentRect() const;
    // Re-derives the Transform's local position from the parent rectangle (needed after re-parenting; the
    // canvas does it every frame). Returns true when the position moved.
    bool Refresh();
    // Refresh on this element and every RectTransform below it.
    void RefreshTree();

  private:
    // The anchor reference point in the parent's local space.
    glm::vec2 AnchorReference() const;
    void MoveToReference(glm::vec2 reference);

    glm::vec2 anchorMin_{0.5f, 0.5f};
    glm::vec2 anchorMax_{0.5f, 0.5f};
    glm::vec2 pivot_{0.5f, 0.5f};
    glm::vec2 sizeDelta_{100.0f, 100.0f};
    // The reference point the Transform's position was last derived from.
    glm::vec2 appliedReference_{0.0f};
    // parentRect() is asked often; remember it while the parent stays the same.
    mutable const core::Transform* cachedParent_ = nullptr;
    mutable core::Ref<RectTransform> cachedParentRect_;
};

}  // namespace engine::ui
