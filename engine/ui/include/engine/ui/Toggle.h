#pragma once

#include <engine/core/Callbacks.h>
#include <engine/core/Ref.h>
#include <engine/ui/Selectable.h>

namespace engine::ui {

class ToggleGroup;

// An on/off switch: a left click or a submit flips it. Its `graphic` (a check mark) fades in when on.
class Toggle : public Selectable, public IPointerClickHandler, public ISubmitHandler {
  public:
    core::Ref<Graphic> graphic;
    core::Callbacks<bool> onValueChanged{"Toggle.onValueChanged"};

    bool isOn() const { return isOn_; }
    // No change when equal. In an active group, turning on switches the others off, and turning off the last
    // one of a group that does not allow switching off is refused (it stays on). Raises onValueChanged.
    void SetIsOn(bool value);
    // The same without raising onValueChanged.
    void SetIsOnWithoutNotify(bool value);

    ToggleGroup* group() const { return group_.Get(); }
    // Leaves the old group and joins the new one (null for none).
    void SetGroup(ToggleGroup* group);

    void OnPointerClick(PointerEventData& eventData) override;
    void OnSubmit(BaseEventData& eventData) override;

  protected:
    void OnEnable() override;
    void OnDisable() override;
    void OnDestroy() override;

  private:
    friend class ToggleGroup;
    void Set(bool value, bool notify);
    void PlayEffect(bool instant);
    void InternalToggle();

    core::Ref<ToggleGroup> group_;
    bool isOn_ = false;
};

}  // namespace engine::ui
