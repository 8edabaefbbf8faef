/*
 * Subscribes one shared click sound to the buttons and toggles found under the views at
 * initialization; widgets added later are not covered.
 */
#include <screens/settings/UiClickSounds.h>

#include <ecs/game/audio/EGameSound.h>

#include <simpleui/CustomButton.h>
#include <simpleui/CustomToggle.h>

namespace doorzone {

void UiClickSounds::Initialize() {
    RimoUtils::IRimoAudio* audio = _audio;
    const auto click = [audio] { audio->PlayUi(GameClips::kUiClick); };
    for (SimpleUi::IUiView* view : _views) {
        auto* behaviour = dynamic_cast<engine::core::Behaviour*>(view);
        if (behaviour == nullptr) {
            continue;
        }
        engine::core::GameObject& root = behaviour->gameObject();
        // Passing true includes inactive children, so hidden views are wired too.
        for (auto* button : root.GetComponentsInChildren<SimpleUi::CustomButton>(true)) {
            button->onClick.Add(click);
        }
        for (auto* toggle : root.GetComponentsInChildren<SimpleUi::CustomToggle>(true)) {
            // Follows value changes, so a toggle set without notifying makes no click.
            toggle->onValueChanged.Add([click](bool) { click(); });
        }
    }
}

}  // namespace doorzone
