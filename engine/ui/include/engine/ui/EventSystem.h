#pragma once

#include <vector>

#include <engine/core/Behaviour.h>
#include <engine/core/Ref.h>
#include <engine/ui/EventData.h>

namespace engine::ui {

class BaseInputModule;

// Routes input to the UI: keeps the selected object, asks the raycasters what pointers are over and runs
// its input module once per frame (in the UI-events stage). The most recently enabled event system is the
// current one. Without an input module on its object, a StandaloneInputModule is added on first use.
class EventSystem : public core::Behaviour {
  public:
    // The current event system, or null.
    static EventSystem* current();

    // The selected object; null when nothing is selected or it was destroyed.
    core::GameObject* currentSelectedGameObject() const { return selected_.Get(); }
    // Selected when navigation starts with nothing selected.
    core::GameObject* firstSelectedGameObject() const { return firstSelected_.Get(); }
    void SetFirstSelectedGameObject(core::GameObject* object) { firstSelected_ = object; }
    // Deselects the current object (IDeselectHandler), then selects `selected` (ISelectHandler); nothing
    // when it is already selected. Selecting from inside a select or deselect handler is refused and logged.
    void SetSelectedGameObject(core::GameObject* selected, BaseEventData* eventData = nullptr);
    // True while a selection change is being delivered.
    bool alreadySelecting() const { return selecting_; }

    // While set, no pointer, key or pad input reaches the UI; pointers in progress are let go (exits sent,
    // presses released without clicks). Selection by code still works.
    bool ignoreInput() const { return ignoreInput_; }
    void SetIgnoreInput(bool ignore);
    // Whether move, submit and cancel events are sent.
    bool sendNavigationEvents = true;
    // Window units a press must travel before it becomes a drag.
    int pixelDragThreshold = 10;

    // Asks every enabled raycaster and sorts the hits: topmost first (see RaycastResult::depth), then by
    // distance.
    void RaycastAll(const PointerEventData& eventData, std::vector<RaycastResult>& results);
    // True when the pointer (mouse: -1) is over a UI object that a raycaster hits.
    bool IsPointerOverGameObject(int pointerId = -1) const;

    // The input module run by Process (the first enabled one on this object).
    BaseInputModule* currentInputModule() const;
    // Runs the input module once; the canvas system calls it every frame.
    void Process();

  protected:
    void OnEnable() override;
    void OnDisable() override;

  private:
    core::Ref<core::GameObject> selected_;
    core::Ref<core::GameObject> firstSelected_;
    bool selecting_ = false;
    bool ignoreInput_ = false;
};

}  // namespace engine::ui
