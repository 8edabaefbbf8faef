/*
 * Carries the main menu's buttons for MainMenuViewController, which subscribes to their clicks and
 * acts on them.
 */
#pragma once

#include <engine/core/Ref.h>

#include <simpleui/CustomButton.h>
#include <simpleui/UiView.h>

namespace doorzone {

class MainMenuView : public SimpleUi::UiView {
  public:
    engine::core::Ref<SimpleUi::CustomButton> NewGame;
    engine::core::Ref<SimpleUi::CustomButton> Settings;
};

}  // namespace doorzone
