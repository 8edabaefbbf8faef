/*
 * Carries the buttons of the menu over a running level; InGameMenuViewController subscribes to
 * their clicks and holds all the behaviour.
 */
#pragma once

#include <engine/core/Ref.h>

#include <simpleui/CustomButton.h>
#include <simpleui/UiView.h>

namespace doorzone {

class InGameMenuView : public SimpleUi::UiView {
  public:
    engine::core::Ref<SimpleUi::CustomButton> Continue;
    engine::core::Ref<SimpleUi::CustomButton> GoMenu;
    engine::core::Ref<SimpleUi::CustomButton> SaveGame;
    engine::core::Ref<SimpleUi::CustomButton> Settings;
};

}  // namespace doorzone
