#pragma once

#include <engine/core/GameObject.h>
#include <engine/core/Ref.h>
#include <engine/ui/Text.h>

#include <simpleui/CustomButton.h>
#include <simpleui/UiView.h>

namespace doorzone {

class MainMenuView : public SimpleUi::UiView {
  public:
    engine::core::Ref<SimpleUi::CustomButton> NewGame;
    engine::core::Ref<SimpleUi::CustomButton> Settings;
    // Hidden unless saved data could not be read this run; the text says what the player gets instead.
    engine::core::Ref<engine::core::GameObject> StorageNotice;
    engine::core::Ref<engine::ui::Text> StorageNoticeText;
};

}  // namespace doorzone
