#pragma once

#include <screens/menu/ConsentPopUpTarget.h>
#include <screens/signals/GameSignals.h>

#include <engine/di/Roles.h>
#include <engine/di/SignalBus.h>

#include <simpleui/UiController.h>
#include <simpleui/WindowRoles.h>

#include <functional>

namespace doorzone {

// Asks the question of the last SignalQuestionChoice. The answer reaches the signal's callback before the
// popup closes; going back is refused until the first answer.
class ConsentPopUpViewController : public SimpleUi::UiController<ConsentPopUpTarget>,
                                   public SimpleUi::ICheckWindowBack,
                                   public engine::di::IInitializable {
  public:
    // Seconds of the fades and of the pause before the buttons take input.
    static constexpr float kFadeDuration = 0.2f;
    static constexpr float kInputDelay = 0.3f;

    void Inject(engine::di::Injector& in) override;
    // Subscribes to SignalQuestionChoice and to both buttons.
    void Initialize() override;
    bool HasBack() override { return _canBack; }
    // Fades out, then hands `value` to the callback and closes the popup. Ignored while an answer is
    // already on its way.
    void Confirm(bool value);

  protected:
    // Fades in with pointer input blocked, then selects No, the safe answer.
    void OnShow() override;

  private:
    void OnQuestion(const SignalQuestionChoice& signal);
    void BlockMouse(bool block);

    engine::di::SignalBus* _signalBus = nullptr;
    std::function<void(bool)> _onComplete;
    bool _canBack = false;
    bool _answering = false;
};

}  // namespace doorzone
