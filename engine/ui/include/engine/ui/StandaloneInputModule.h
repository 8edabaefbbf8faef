#pragma once

#include <map>
#include <memory>

#include <engine/ui/BaseInputModule.h>

namespace engine::input {
class InputState;
}

namespace engine::ui {

// The input module for mouse, touch, keyboard and game controllers (from engine::input::Input).
//
// Pointers: the mouse (ids -1 left, -2 right, -3 middle) hovers (enter/exit), presses, clicks, drags and
// scrolls; it starts hovering once it has moved or clicked. Each other finger enters on touch-down and
// exits on lift. A click is a release on the object that took the press, with no drag in between, and that
// was interactable when the press began.
//
// Navigation, sent to the selected object: arrows, d-pad and left stick move (at once, then repeating after
// `repeatDelay` at `inputActionsPerSecond`); Tab moves down and Shift+Tab up. Return, keypad Enter and pad A
// submit (Space does not: it is the game's pedal key); Escape and pad B cancel; a held key submits once. A
// move with nothing selected selects a first object instead: the event system's first selected object, else
// the upper-left interactable selectable of the topmost canvas.
class StandaloneInputModule : public BaseInputModule {
  public:
    float repeatDelay = 0.5f;
    float inputActionsPerSecond = 10.0f;
    float stickDeadZone = 0.5f;
    // Presses on the same object within this many seconds count up clickCount.
    float doubleClickTime = 0.3f;

    void Process() override;
    bool IsPointerOverGameObject(int pointerId) const override;
    void ClearPointers() override;

    // The tracked state of a pointer, or null.
    const PointerEventData* GetPointerData(int pointerId) const;

  private:
    PointerEventData& Pointer(int pointerId);
    void Raycast(PointerEventData& data);
    void ProcessMouse(const input::InputState& input);
    void ProcessTouches(const input::InputState& input);
    void ProcessPress(PointerEventData& data, bool pressed, bool released, bool isTouch);
    void ProcessMove(PointerEventData& data);
    void ProcessDrag(PointerEventData& data);
    void ReleasePointer(PointerEventData& data, bool allowClick);
    void ProcessNavigation(const input::InputState& input);
    bool SendMove(const input::InputState& input);
    void SelectFirst();

    std::map<int, std::unique_ptr<PointerEventData>> pointers_;
    std::vector<RaycastResult> hits_;
    bool mouseUsed_ = false;
    int mouseFinger_ = -1;
    MoveDirection lastMove_ = MoveDirection::None;
    double nextMoveTime_ = 0.0;
    int consecutiveMoves_ = 0;
};

}  // namespace engine::ui
