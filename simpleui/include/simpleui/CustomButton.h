#pragma once

#include <engine/core/Callbacks.h>
#include <engine/ui/EventHandlers.h>

#include <simpleui/CustomSelectable.h>

namespace SimpleUi {

// A push button: a primary-button click or a submit raises onClick.
class CustomButton : public CustomSelectable,
                     public engine::ui::IPointerClickHandler,
                     public engine::ui::ISubmitHandler {
  public:
    engine::core::Callbacks<> onClick{"CustomButton.onClick"};

    // Raises onClick when the button is active and interactable.
    void Press();

    void OnPointerClick(engine::ui::PointerEventData& eventData) override;
    // Presses, then shows the pressed colour for the fade duration (unscaled time) before the current state.
    void OnSubmit(engine::ui::BaseEventData& eventData) override;

  protected:
    void Update() override;
    void OnDisable() override;

  private:
    float _flashLeft = -1.0f;
};

}  // namespace SimpleUi
