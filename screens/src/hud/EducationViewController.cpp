/*
 * Shows and hides the two tutorial hints, child 0 for the side swipe and child 1 for the tap, as
 * education signals arrive. A show signal pauses the game stage, a close signal sets it back to
 * play. The first show of a hint starts its hand animation and records the time; each show signal,
 * the first included, redraws the countdown from that time. The readout therefore moves only as
 * show signals keep coming.
 */
#include <screens/hud/EducationViewController.h>

#include <ecs/EcsExtensions.h>

#include <ecs/game/systems/EducationSystem.h>

#include <engine/core/Log.h>
#include <engine/core/Time.h>
#include <engine/tween/Tweens.h>

#include <algorithm>
#include <cmath>
#include <string>

namespace doorzone {

void EducationViewController::Inject(engine::di::Injector& in) {
    UiController::Inject(in);
    in(_signalBus);
    in(_world);
}

void EducationViewController::Initialize() {
    if (EducationView* view = View.Get()) {
        // Tied to the view's object, so the subscription ends with it.
        _signalBus->Subscribe<SignalEducation>([this](const SignalEducation& s) { OnEducation(s); })
            .AddTo(view->gameObject());
    }
}

void EducationViewController::OnEducation(const SignalEducation& signal) {
    std::size_t child = 0;
    bool show = false;
    switch (signal.Value) {
        case EEducationType::Side:
            show = true;
            break;
        case EEducationType::Tap:
            child = 1;
            show = true;
            break;
        case EEducationType::CloseSide:
            break;
        case EEducationType::CloseTap:
            child = 1;
            break;
        default:
            return;
    }
    EducationView* view = View.Get();
    if (view == nullptr) {
        return;
    }
    engine::core::Transform& root = view->transform();
    // Checked before the stage changes: a hint that does not exist must not leave the game paused
    // with nothing on screen.
    if (child >= root.childCount()) {
        engine::core::Log().error("[EducationViewController] The hint view has no child {}", child);
        return;
    }
    root.GetChild(child).gameObject().SetActive(show);
    EcsExtensions::SetStage(*_world, show ? EGameStage::Pause : EGameStage::Play);
    if (show) {
        // Show signals may repeat while a hint is up. Only the first may run Shown, as another run
        // would restart the hand and the countdown.
        if (!_shown[child]) {
            Shown(child);
        }
        CountDown(child);
    } else if (_shown[child]) {
        Hidden(child);
    }
}

namespace {

namespace tw = engine::tween;

// How long each card holds the ride, as the education system times it.
float WaitSeconds(std::size_t child) {
    // Side uses its closing time as it stands; tap subtracts its starting time, so closing at 5
    // and starting at 3 would give a wait of 2.
    return child == 0 ? EducationSystem::kCloseSideSeconds
                      : EducationSystem::kCloseTapSeconds - EducationSystem::kTapSeconds;
}

}  // namespace

void EducationViewController::Shown(std::size_t child) {
    _shown[child] = true;
    _shownAt[child] = engine::core::Time::time();
    EducationView* view = View.Get();
    engine::core::Transform* hand = view != nullptr ? view->hints[child].hand.Get() : nullptr;
    if (hand == nullptr) {
        return;
    }
    // The loops below are endless, so an old one has to be stopped before the hand is put back to
    // its starting pose.
    tw::Kill(*hand);
    hand->SetLocalScale({1.0f, 1.0f, 1.0f});
    glm::vec3 at = hand->localPosition();
    // The yoyo swings between the starting x and the target, so starting at -kSweep makes the
    // swipe symmetric about 0.
    if (child == 0) {
        // From one side to the other and back, as a finger swiping.
        at.x = -kSweep;
        hand->SetLocalPosition(at);
        tw::LocalMoveX(*hand, kSweep, kSweepSeconds)
            .SetLoops(-1, tw::LoopType::Yoyo)
            .SetEase(tw::Ease::InOutSine);
    } else {
        tw::Scale(*hand, {0.78f, 0.78f, 1.0f}, kTapSeconds)
            .SetLoops(-1, tw::LoopType::Yoyo)
            .SetEase(tw::Ease::InOutSine);
    }
}

// Undoes what Shown did: stops the endless loop and puts the hand back at x 0 and full scale.
// Clearing the flag first, even without a view, lets the next show signal start afresh.
void EducationViewController::Hidden(std::size_t child) {
    _shown[child] = false;
    EducationView* view = View.Get();
    if (engine::core::Transform* hand = view != nullptr ? view->hints[child].hand.Get() : nullptr) {
        tw::Kill(*hand);
        glm::vec3 at = hand->localPosition();
        at.x = 0.0f;
        hand->SetLocalPosition(at);
        hand->SetLocalScale({1.0f, 1.0f, 1.0f});
    }
}

void EducationViewController::CountDown(std::size_t child) {
    EducationView* view = View.Get();
    if (view == nullptr) {
        return;
    }
    const float wait = WaitSeconds(child);
    // Clamped so that a late signal shows 0, not a negative time. With a wait of 3 and 0.5
    // elapsed, 2.5 is left: the bar stands at 2.5 / 3, about 0.83, and the text rounds up to 3,
    // reaching 0 only when the time is fully spent.
    const float left = std::clamp(wait - (engine::core::Time::time() - _shownAt[child]), 0.0f, wait);
    EducationView::Hint& hint = view->hints[child];
    if (hint.waitFill) {
        hint.waitFill->SetAnchorMax({wait > 0.0f ? left / wait : 0.0f, 1.0f});
    }
    if (hint.waitText) {
        hint.waitText->SetText(std::to_string(static_cast<int>(std::ceil(left))));
    }
}

}  // namespace doorzone
