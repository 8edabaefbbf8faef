#pragma once

#include <vector>

#include <glm/vec2.hpp>

#include <engine/core/Behaviour.h>
#include <engine/ui/EventData.h>

namespace engine::ui {

class EventSystem;

// Turns one frame of input into UI events; lives on the event system's object.
class BaseInputModule : public core::Behaviour {
  public:
    // One frame of input.
    virtual void Process() = 0;
    virtual bool IsPointerOverGameObject(int pointerId) const;
    // Lets go of every pointer: exits to hovered objects, releases without clicks, drags ended.
    virtual void ClearPointers() {}

    // The event system on this object.
    EventSystem* eventSystem() const;

    // Sends exits to the objects the pointer left and enters to those it reached, below their common
    // ancestor (every object on the way gets one, handlers or not).
    static void HandlePointerExitAndEnter(PointerEventData& eventData, core::GameObject* newEnter);
    // The nearest object that both are at or below, or null.
    static core::GameObject* FindCommonRoot(core::GameObject* a, core::GameObject* b);
    // The main direction of a move vector; None inside the dead zone.
    static MoveDirection DetermineMoveDirection(glm::vec2 move, float deadZone = 0.6f);
    // The first valid hit (the list is sorted topmost first).
    static RaycastResult FindFirstRaycast(const std::vector<RaycastResult>& results);
};

}  // namespace engine::ui
