/*
 * Fades the black screen in or out as a step of the loading chain, opening its window on
 * construction when it is to be shown.
 */
#include <app/loading/ProjectWindowBack.h>

#include <screens/blackscreen/BlackScreenWindow.h>
#include <screens/signals/GameSignals.h>

#include <simpleui/SignalExtensions.h>

#include <engine/rx/Timers.h>

#include <utility>

namespace doorzone {

ProjectWindowBack::ProjectWindowBack(engine::di::SignalBus& signalBus, bool isShow)
    : _signalBus(signalBus), _isShow(isShow) {
    if (_isShow) {
        SimpleUi::OpenWindow<BlackScreenWindow>(_signalBus, SimpleUi::EWindowLayer::Project);
    }
}

void ProjectWindowBack::Do(std::function<void()> onComplete) {
    SignalBlackScreen signal;
    signal.IsShow = _isShow;
    signal.Duration = kDuration;
    signal.ChangeColor = glm::vec4(0.0f);
    if (_isShow) {
        // Showing hands completion to the signal's receiver, so the chain waits for it.
        signal.Complete = std::move(onComplete);
        _signalBus.Fire(signal);
        return;
    }
    signal.Complete = [] {};
    _signalBus.Fire(signal);
    // Hiding does not wait for the fade: the chain goes on one frame later.
    engine::rx::NextFrame().Subscribe([onComplete = std::move(onComplete)](engine::rx::Unit) {
        if (onComplete) {
            onComplete();
        }
    });
}

}  // namespace doorzone
