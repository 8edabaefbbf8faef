#pragma once

#include <vector>

#include <glm/vec3.hpp>

#include <engine/core/Behaviour.h>
#include <engine/core/Ref.h>
#include <engine/render/Color.h>
#include <engine/ui/EventHandlers.h>
#include <engine/ui/Navigation.h>

namespace engine::ui {

class Graphic;
class RectTransform;

enum class Transition { None, ColorTint };

enum class SelectionState { Normal, Highlighted, Pressed, Selected, Disabled };

// Tints of a selectable's target graphic per state; the selected tint is warm so keyboard and gamepad
// players can see where they are.
struct ColorBlock {
    render::Color normalColor{1.0f, 1.0f, 1.0f, 1.0f};
    render::Color highlightedColor{0.92f, 0.92f, 0.92f, 1.0f};
    render::Color pressedColor{0.72f, 0.72f, 0.72f, 1.0f};
    render::Color selectedColor{1.0f, 0.86f, 0.45f, 1.0f};
    render::Color disabledColor{0.72f, 0.72f, 0.72f, 0.5f};
    float colorMultiplier = 1.0f;
    // Seconds a tint change takes (unscaled time).
    float fadeDuration = 0.1f;
};

// Base of every widget that can be selected and navigated: the interactable flag, state colours on a target
// graphic and neighbours for moves. Derived widgets override the handlers, the state transition and the
// directional searches; overrides of OnEnable/OnDisable and the handlers must call the base.
//
// State, in order of precedence: Disabled (not interactable, or a canvas group above turns interaction off),
// Pressed (a left press is held on it), Selected (it is the event system's selection), Highlighted (the
// pointer is over it), Normal.
class Selectable : public core::Behaviour,
                   public IPointerDownHandler,
                   public IPointerUpHandler,
                   public IPointerEnterHandler,
                   public IPointerExitHandler,
                   public ISelectHandler,
                   public IDeselectHandler,
                   public IMoveHandler {
  public:
    // Enabled selectables in order of enabling.
    static const std::vector<Selectable*>& AllSelectables();

    Navigation navigation;
    Transition transition = Transition::ColorTint;
    ColorBlock colors;
    // Tinted by the transitions; defaults to the first graphic on the same object when the widget wakes.
    core::Ref<Graphic> targetGraphic;

    bool interactable() const { return interactable_; }
    // Turning it off drops the event system's selection if it is this widget.
    void SetInteractable(bool interactable);
    // Interactable and allowed by the canvas groups above.
    virtual bool IsInteractable() const;
    // Enabled on an active object.
    bool IsActive() const { return isActiveAndEnabled(); }
    bool IsPressed() const;
    bool IsHighlighted() const;
    SelectionState currentSelectionState() const;

    // Makes this the event system's selection (nothing while a selection change is being delivered).
    virtual void Select();

    // The best interactable, navigable widget in `direction` (world space) from this one's rectangle edge:
    // the largest (dot / distance²) ahead of it; with wrap-around in Horizontal or Vertical mode and nothing
    // ahead, the farthest behind. Null when there is none.
    virtual Selectable* FindSelectable(glm::vec3 direction);
    // Explicit mode: the explicit neighbour. Otherwise a search along the widget's rotated axis when the
    // mode includes that axis, else null.
    virtual Selectable* FindSelectableOnLeft();
    virtual Selectable* FindSelectableOnRight();
    virtual Selectable* FindSelectableOnUp();
    virtual Selectable* FindSelectableOnDown();

    void OnMove(AxisEventData& eventData) override;
    void OnPointerDown(PointerEventData& eventData) override;
    void OnPointerUp(PointerEventData& eventData) override;
    void OnPointerEnter(PointerEventData& eventData) override;
    void OnPointerExit(PointerEventData& eventData) override;
    void OnSelect(BaseEventData& eventData) override;
    void OnDeselect(BaseEventData& eventData) override;

    // A canvas group above changed; re-evaluates the state.
    virtual void OnCanvasGroupChanged();

    // The point on a rectangle's edge in a local direction (the direction scaled so its larger component is
    // 1, unless its squared length is below `minSquaredLength`), in local space; the origin without a
    // rectangle.
    static glm::vec3 GetPointOnRectEdge(const RectTransform* rect, glm::vec2 direction,
                                        float minSquaredLength = 0.0f);
    // The centre of `rect` in world space.
    static glm::vec3 WorldPosition(RectTransform& rect);

  protected:
    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;

    // Shows a state: the colour transition on the target graphic. Override to add effects.
    virtual void DoStateTransition(SelectionState state, bool instant);
    void EvaluateAndTransitionToSelectionState();
    // Forgets pointer and selection flags and shows Normal at once.
    void InstantClearState();
    // Selects `target` through the event data when it is active.
    void Navigate(AxisEventData& eventData, Selectable* target);
    // FindSelectable, with the start point's edge direction left unscaled below `minEdgeSquaredLength`.
    Selectable* FindSelectableFromEdge(glm::vec3 direction, float minEdgeSquaredLength);
    // Another widget that the searches may pick: interactable and with navigation.
    bool IsNavigationCandidate(const Selectable& candidate) const;
    // The world centre of a widget's rectangle; its origin without one.
    static glm::vec3 WorldCenter(Selectable& selectable);

    bool isPointerInside_ = false;
    bool isPointerDown_ = false;
    bool hasSelection_ = false;

  private:
    bool interactable_ = true;
};

}  // namespace engine::ui
