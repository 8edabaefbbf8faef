#pragma once

#include <vector>

#include <glm/vec2.hpp>
#include <glm/vec3.hpp>

#include <engine/core/GameObject.h>
#include <engine/core/Ref.h>

namespace engine::ui {

class BaseRaycaster;
class EventSystem;

// One hit of a pointer ray. `depth` orders hits across every canvas: higher was drawn later (on top).
struct RaycastResult {
    core::Ref<core::GameObject> gameObject;
    core::Ref<BaseRaycaster> module;
    float distance = 0.0f;
    // Position of the hit among its module's results.
    float index = 0.0f;
    int depth = 0;
    int sortingOrder = 0;
    // Where the ray met the hit object (for screen-space canvases: window units, z of the element's plane).
    glm::vec3 worldPosition{0.0f};
    glm::vec3 worldNormal{0.0f, 0.0f, -1.0f};
    // The pointer position the ray came from (UI space: origin lower-left, y up).
    glm::vec2 screenPosition{0.0f};

    bool isValid() const { return gameObject.Get() != nullptr; }
};

// Data every UI event carries.
class BaseEventData {
  public:
    explicit BaseEventData(EventSystem* eventSystem) : eventSystem_(eventSystem) {}
    virtual ~BaseEventData() = default;

    EventSystem* eventSystem() const { return eventSystem_; }
    // A handler that consumed the event marks it.
    bool used() const { return used_; }
    void Use() { used_ = true; }
    void Reset() { used_ = false; }

    // The event system's current selection.
    core::GameObject* selectedObject() const;
    // Selects `object` through the event system (deselecting the previous one).
    void SetSelectedObject(core::GameObject* object);

  private:
    EventSystem* eventSystem_;
    bool used_ = false;
};

enum class InputButton { Left = 0, Right = 1, Middle = 2 };

// State of one pointer (the mouse, or a finger) as the event system tracks it between frames.
class PointerEventData : public BaseEventData {
  public:
    using BaseEventData::BaseEventData;

    // -1 left, -2 right, -3 middle mouse button; a touch's finger id otherwise.
    int pointerId = 0;
    InputButton button = InputButton::Left;
    // UI space: window units, origin lower-left, y up.
    glm::vec2 position{0.0f};
    glm::vec2 delta{0.0f};
    glm::vec2 pressPosition{0.0f};
    glm::vec2 scrollDelta{0.0f};

    // The object the pointer is over (enter/exit), the one that took the press, the raw object under the
    // press, the last object pressed (for click counting), and the one being dragged.
    core::Ref<core::GameObject> pointerEnter;
    core::Ref<core::GameObject> pointerPress;
    core::Ref<core::GameObject> rawPointerPress;
    core::Ref<core::GameObject> lastPress;
    core::Ref<core::GameObject> pointerDrag;
    // Every object that got an enter and no exit yet, innermost first.
    std::vector<core::Ref<core::GameObject>> hovered;

    RaycastResult pointerCurrentRaycast;
    RaycastResult pointerPressRaycast;

    bool eligibleForClick = false;
    int clickCount = 0;
    float clickTime = 0.0f;
    bool useDragThreshold = true;
    bool dragging = false;

    bool IsPointerMoving() const { return delta.x != 0.0f || delta.y != 0.0f; }
    bool IsScrolling() const { return scrollDelta.x != 0.0f || scrollDelta.y != 0.0f; }
};

enum class MoveDirection { Left, Up, Right, Down, None };

// A navigation move (arrow keys, d-pad, stick).
class AxisEventData : public BaseEventData {
  public:
    using BaseEventData::BaseEventData;

    glm::vec2 moveVector{0.0f};
    MoveDirection moveDir = MoveDirection::None;
};

}  // namespace engine::ui
