#pragma once

#include <engine/core/Behaviour.h>
#include <engine/core/Callbacks.h>
#include <engine/core/Ref.h>
#include <engine/ui/EventHandlers.h>
#include <engine/ui/Rect.h>
#include <engine/ui/RectTransform.h>

namespace engine::ui {

enum class MovementType {
    // Content moves freely.
    Unrestricted,
    // Content may be pulled past its edges and springs back.
    Elastic,
    // Content stops at its edges.
    Clamped,
};

// Scrolls `content` inside `viewport` (its own rectangle when unset) by dragging (the left button, or a
// finger, also over buttons inside it: a drag cancels their click) and by the mouse wheel, with inertia
// after a release. Give the viewport a RectMask2D to clip the content. Runs in LateUpdate.
class ScrollRect : public core::Behaviour,
                   public IInitializePotentialDragHandler,
                   public IBeginDragHandler,
                   public IDragHandler,
                   public IEndDragHandler,
                   public IScrollHandler {
  public:
    core::Ref<RectTransform> content;
    core::Ref<RectTransform> viewport;
    bool horizontal = true;
    bool vertical = true;
    MovementType movementType = MovementType::Elastic;
    // Seconds the content takes to spring back.
    float elasticity = 0.1f;
    bool inertia = true;
    // Fraction of the speed kept after one second.
    float decelerationRate = 0.135f;
    // Canvas units per wheel notch.
    float scrollSensitivity = 40.0f;
    // The normalised position, whenever the content moved.
    core::Callbacks<glm::vec2> onValueChanged{"ScrollRect.onValueChanged"};

    glm::vec2 velocity() const { return velocity_; }
    void SetVelocity(glm::vec2 velocity) { velocity_ = velocity; }
    void StopMovement() { velocity_ = glm::vec2{0.0f}; }
    bool dragging() const { return dragging_; }

    // 0 shows the content's left (bottom) edge, 1 its right (top) edge; content no larger than the view
    // reads 0 (1 when it sticks out at the low end).
    glm::vec2 normalizedPosition();
    float horizontalNormalizedPosition();
    float verticalNormalizedPosition();
    void SetNormalizedPosition(glm::vec2 value);
    // Content no larger than the view along the axis stays where it is.
    void SetHorizontalNormalizedPosition(float value);
    void SetVerticalNormalizedPosition(float value);

    // The viewport, else the rectangle on this object.
    RectTransform* viewRect() const;

    void OnInitializePotentialDrag(PointerEventData& eventData) override;
    void OnBeginDrag(PointerEventData& eventData) override;
    void OnDrag(PointerEventData& eventData) override;
    void OnEndDrag(PointerEventData& eventData) override;
    void OnScroll(PointerEventData& eventData) override;

  protected:
    void OnDisable() override;
    void LateUpdate() override;

  private:
    void UpdateBounds();
    Rect ContentBounds() const;
    glm::vec2 CalculateOffset(glm::vec2 delta) const;
    void SetContentAnchoredPosition(glm::vec2 position);
    void SetNormalizedPosition(float value, int axis);

    Rect viewBounds_;
    Rect contentBounds_;
    Rect prevViewBounds_;
    Rect prevContentBounds_;
    glm::vec2 prevPosition_{0.0f};
    glm::vec2 velocity_{0.0f};
    glm::vec2 pointerStart_{0.0f};
    glm::vec2 contentStart_{0.0f};
    bool dragging_ = false;
    bool scrolling_ = false;
    bool hasPrev_ = false;
};

}  // namespace engine::ui
