/*
 * Shows or hides the first-level hints on SignalEducation and sets the game stage to match:
 * showing a hint pauses play, closing it resumes. The hints are found by position under the view's
 * root, so the order of its children matters.
 */
#include <screens/hud/EducationViewController.h>

#include <ecs/EcsExtensions.h>

#include <engine/core/Log.h>

namespace doorzone {

void EducationViewController::Inject(engine::di::Injector& in) {
    UiController::Inject(in);
    in(_signalBus);
    in(_world);
}

void EducationViewController::Initialize() {
    if (EducationView* view = View.Get()) {
        // Tying the subscription to the view's object ends it together with the view.
        _signalBus->Subscribe<SignalEducation>([this](const SignalEducation& s) { OnEducation(s); })
            .AddTo(view->gameObject());
    }
}

void EducationViewController::OnEducation(const SignalEducation& signal) {
    std::size_t child = 0;
    bool show = false;
    // Tap, for example, gives child 1 and show = true, so the second hint appears and the stage
    // becomes Pause; CloseTap hides the same child and returns to Play.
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
    // Returning before the stage changes keeps the game from pausing for a hint that cannot
    // appear.
    if (child >= root.childCount()) {
        engine::core::Log().error("[EducationViewController] The hint view has no child {}", child);
        return;
    }
    root.GetChild(child).gameObject().SetActive(show);
    EcsExtensions::SetStage(*_world, show ? EGameStage::Pause : EGameStage::Play);
}

}  // namespace doorzone
