/*
 * Turns each SignalBlackScreen into a fade of the view and passes the signal's callback along.
 * When a hide has finished, the window on the Project layer is sent back as well.
 */
#include <screens/blackscreen/BlackScreenViewController.h>

#include <simpleui/SignalExtensions.h>

namespace doorzone {

void BlackScreenViewController::Inject(engine::di::Injector& in) {
    UiController::Inject(in);
    in(_signalBus);
}

void BlackScreenViewController::Initialize() {
    _signalBus->Subscribe<SignalBlackScreen>(
        [this](const SignalBlackScreen& signal) { OnBlackScreen(signal); });
}

void BlackScreenViewController::OnBlackScreen(const SignalBlackScreen& signal) {
    BlackScreenView* view = View.Get();
    // Without a view the callback still runs, so the sender is not left waiting.
    if (view == nullptr) {
        if (signal.Complete) {
            signal.Complete();
        }
        return;
    }
    const bool isShow = signal.IsShow;
    const float duration = signal.Duration == 0.0f ? kDefaultDuration : signal.Duration;
    engine::di::SignalBus* bus = _signalBus;
    view->Show(
        [bus, isShow, complete = signal.Complete] {
            // The window goes back only after the fade-out, and before the sender's callback,
            // which may already use the bus.
            if (!isShow) {
                SimpleUi::BackWindow(*bus, SimpleUi::EWindowLayer::Project);
            }
            if (complete) {
                complete();
            }
        },
        isShow, duration, signal.ChangeColor);
}

}  // namespace doorzone
