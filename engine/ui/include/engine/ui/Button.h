#pragma once

#include <engine/core/Callbacks.h>
#include <engine/ui/Selectable.h>

namespace engine::ui {

// A push button: a left click or a submit (Enter, pad A) raises onClick.
class Button : public Selectable, public IPointerClickHandler, public ISubmitHandler {
  public:
    core::Callbacks<> onClick{"Button.onClick"};

    // Raises onClick when the button is active and interactable.
    void Press();

    void OnPointerClick(PointerEventData& eventData) override;
    // Presses, then flashes the pressed colour for the fade duration before showing the current state.
    void OnSubmit(BaseEventData& eventData) override;

  protected:
    void Update() override;
    void OnDisable() override;

  private:
    float flashLeft_ = -1.0f;
};

}  // namespace engine::ui
