#pragma once

#include <engine/di/DiContainer.h>
#include <engine/di/Roles.h>

#include <simpleui/UiView.h>

#include <rimoutils/IRimoAudio.h>

#include <vector>

namespace doorzone {

// Gives every button and toggle of the context's views the interface click, whether it is pressed by
// pointer, keyboard or gamepad (its onClick or onValueChanged). Runs once when the context starts.
class UiClickSounds final : public engine::di::IInitializable {
  public:
    // The views of this context only: a parent's views get their clicks from their own context.
    void Inject(engine::di::Injector& in) {
        in(_audio);
        in.Local(_views);
    }

    void Initialize() override;

  private:
    RimoUtils::IRimoAudio* _audio = nullptr;
    std::vector<SimpleUi::IUiView*> _views;
};

}  // namespace doorzone
