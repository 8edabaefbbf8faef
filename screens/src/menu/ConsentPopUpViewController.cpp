/*
 * Asks a yes-or-no question in a popup and passes the answer to the callback that came with the
 * question. SignalQuestionChoice supplies the title and the callback, OnShow fades the popup in
 * while the mouse is blocked, and Confirm fades it out, calls back and closes the window. The
 * _answering flag lets one answer through per showing.
 */
#include <screens/menu/ConsentPopUpViewController.h>

#include <screens/common/CustomUIComponentExtensions.h>
#include <screens/common/WidgetSelection.h>

#include <engine/core/Ref.h>
#include <engine/tween/Tweens.h>
#include <engine/ui/UiTweens.h>

#include <simpleui/SignalExtensions.h>

namespace doorzone {

namespace tw = engine::tween;

void ConsentPopUpViewController::Inject(engine::di::Injector& in) {
    UiController::Inject(in);
    in(_signalBus);
}

void ConsentPopUpViewController::Initialize() {
    ConsentPopUpTarget* view = View.Get();
    if (view == nullptr) {
        return;
    }
    _signalBus->Subscribe<SignalQuestionChoice>([this](const SignalQuestionChoice& s) { OnQuestion(s); })
        .AddTo(view->gameObject());
    if (SimpleUi::CustomButton* no = view->No.Get()) {
        CustomUIComponentExtensions::OnClickAsObservable(*no)
            .Subscribe([this](engine::rx::Unit) { Confirm(false); })
            .AddTo(no->gameObject());
    }
    if (SimpleUi::CustomButton* yes = view->Yes.Get()) {
        CustomUIComponentExtensions::OnClickAsObservable(*yes)
            .Subscribe([this](engine::rx::Unit) { Confirm(true); })
            .AddTo(yes->gameObject());
    }
}

void ConsentPopUpViewController::OnQuestion(const SignalQuestionChoice& signal) {
    // A new question replaces the stored callback, so the latest signal before the answer decides
    // who receives it.
    _onComplete = signal.Action;
    if (ConsentPopUpTarget* view = View.Get(); view != nullptr && view->Title) {
        view->Title->SetText(signal.Title);
    }
}

void ConsentPopUpViewController::BlockMouse(bool block) {
    if (ConsentPopUpTarget* view = View.Get(); view != nullptr && view->blockMouse) {
        view->blockMouse->SetActive(block);
    }
}

void ConsentPopUpViewController::OnShow() {
    _answering = false;
    ClearSelection();
    BlockMouse(true);
    ConsentPopUpTarget* view = View.Get();
    if (view == nullptr || !view->canvasGroup) {
        // Without a canvas group there is no fade whose end could lift the block, so it is lifted
        // here.
        BlockMouse(false);
        return;
    }
    tw::Kill(*view->canvasGroup);
    engine::core::Ref<ConsentPopUpTarget> live(*view);
    // Unscaled, so the popup also answers over a paused level.
    tw::NewSequence()
        .Append(engine::ui::Fade(*view->canvasGroup, 1.0f, kFadeDuration))
        .AppendInterval(kInputDelay)
        .SetUpdate(true)
        .SetLink(view->gameObject())
        .OnComplete([this, live] {
            // The view may be destroyed before the sequence ends. The captured reference then
            // gives null, and the handler stops before using it.
            if (live.Get() == nullptr) {
                return;
            }
            BlockMouse(false);
            // No is the button selected at the start, so a confirm press made without moving the
            // selection declines.
            if (SimpleUi::CustomButton* no = live->No.Get()) {
                SelectWidget(*no);
            }
        });
}

void ConsentPopUpViewController::Confirm(bool value) {
    if (_answering) {
        return;
    }
    // Set before the fade starts, so a second click during the fade cannot answer again.
    _answering = true;
    ClearSelection();
    BlockMouse(true);
    // Used by both paths below: at the end of the fade, or at once when there is no canvas group,
    // so the answer is delivered either way.
    const auto finish = [this, value] {
        if (_onComplete) {
            _onComplete(value);
        }
        _canBack = true;
        SimpleUi::BackWindow(*_signalBus, SimpleUi::EWindowLayer::Local);
    };
    ConsentPopUpTarget* view = View.Get();
    if (view == nullptr || !view->canvasGroup) {
        finish();
        return;
    }
    tw::Kill(*view->canvasGroup);
    // This fade ignores the time scale as the one in OnShow does; otherwise the answer would not
    // arrive while the level is paused.
    engine::ui::Fade(*view->canvasGroup, 0.0f, kFadeDuration).SetUpdate(true).OnComplete(finish);
}

}  // namespace doorzone
