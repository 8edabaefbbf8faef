#pragma once

#include <engine/core/Callbacks.h>
#include <engine/core/Ref.h>
#include <engine/ui/EventHandlers.h>
#include <engine/ui/Graphic.h>

#include <simpleui/CustomSelectable.h>

namespace SimpleUi {

class CustomToggleGroup;

// An on/off switch: a primary-button click or a submit flips it. Its optional `graphic` (a check mark)
// fades in when on.
class CustomToggle : public CustomSelectable,
                     public engine::ui::IPointerClickHandler,
                     public engine::ui::ISubmitHandler {
  public:
    engine::core::Ref<engine::ui::Graphic> graphic;
    engine::core::Callbacks<bool> onValueChanged{"CustomToggle.onValueChanged"};

    bool isOn() const { return m_IsOn; }
    // No change when equal. Inside an active group, turning on switches the others off and turning off the
    // last one of a group without switching off is refused (it stays on). Raises onValueChanged.
    void SetIsOn(bool value);
    // The same without raising onValueChanged.
    void SetIsOnWithoutNotify(bool value);

    CustomToggleGroup* group() const { return m_Group.Get(); }
    // Leaves the old group and, when enabled, joins the new one (null for none).
    void SetGroup(CustomToggleGroup* group);

    void OnPointerClick(engine::ui::PointerEventData& eventData) override;
    void OnSubmit(engine::ui::BaseEventData& eventData) override;

  protected:
    void OnEnable() override;
    void OnDisable() override;
    void OnDestroy() override;

  private:
    friend class CustomToggleGroup;
    void Set(bool value, bool notify);
    void PlayEffect(bool instant);
    void InternalToggle();

    engine::core::Ref<CustomToggleGroup> m_Group;
    bool m_IsOn = false;
};

}  // namespace SimpleUi
