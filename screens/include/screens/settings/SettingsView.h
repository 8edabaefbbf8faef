#pragma once

#include <engine/core/Ref.h>

#include <simpleui/CustomButton.h>
#include <simpleui/CustomToggle.h>
#include <simpleui/UiView.h>

namespace doorzone {

// The settings popup: a switch each for music, sound effects and vibration, and a close button.
class SettingsView : public SimpleUi::UiView {
  public:
    // The name of the view's template.
    static constexpr const char* kTemplateName = "SettingsView";

    engine::core::Ref<SimpleUi::CustomToggle> Music;
    engine::core::Ref<SimpleUi::CustomToggle> Sound;
    engine::core::Ref<SimpleUi::CustomToggle> Vibration;
    engine::core::Ref<SimpleUi::CustomButton> Close;
};

}  // namespace doorzone
