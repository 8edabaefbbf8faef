/*
 * Gives UI controls their click sounds. Initialize walks the injected playables and hands each
 * one, with the audio service, to Bind, which checks every control the playable lists and adds a
 * trigger component to that control's game object. From then on a click goes from the trigger
 * straight to PlayUi, without passing through this class again.
 */
#include <rimoutils/RimoAudioUiPlayables.h>

#include <stdexcept>
#include <typeindex>

#include <engine/core/GameObject.h>
#include <engine/di/DiContainer.h>
#include <engine/di/TypeName.h>
#include <engine/ui/EventHandlers.h>
#include <engine/ui/Selectable.h>

namespace RimoUtils {

namespace {

// Plays the clip on every pointer click delivered to its object; it lives and dies with the control.
class UiSoundClickTrigger final : public engine::core::Behaviour, public engine::ui::IPointerClickHandler {
  public:
    UiSoundClickTrigger(IRimoAudio& audio, std::string clip) : audio_(audio), clip_(std::move(clip)) {}

    void OnPointerClick(engine::ui::PointerEventData&) override { audio_.PlayUi(clip_); }

  private:
    // Held by reference, so the audio service must outlive the controls that carry a trigger.
    IRimoAudio& audio_;
    std::string clip_;
};

}  // namespace

void RimoAudioUiPlayables::Inject(engine::di::Injector& in) {
    in(_soundPlayables);
    in(_rimoAudio);
}

void RimoAudioUiPlayables::Initialize() {
    for (IRimoUiSoundPlayable* playable : _soundPlayables) {
        Bind(*playable, *_rimoAudio);
    }
}

void RimoAudioUiPlayables::Bind(IRimoUiSoundPlayable& playable, IRimoAudio& audio) {
    for (const UiSoundField& field : playable.UiSoundFields()) {
        // Fields are checked and bound one at a time, so a throw leaves the controls earlier in
        // the list already bound. A null control fails the first cast and throws as well.
        if (dynamic_cast<engine::ui::Selectable*>(field.control) == nullptr ||
            dynamic_cast<engine::ui::IPointerClickHandler*>(field.control) == nullptr) {
            throw std::invalid_argument(
                "Ui sound attribute can be applied only to UI.Button, UI.Toggle, sound playable: " +
                engine::di::TypeName(std::type_index(typeid(playable))));
        }
        field.control->gameObject().AddComponent<UiSoundClickTrigger>(audio, field.attribute.Clip);
    }
}

}  // namespace RimoUtils
