#pragma once

#include <optional>
#include <stack>
#include <string>
#include <vector>

#include <engine/core/Log.h>
#include <engine/core/Ref.h>
#include <engine/di/DiContainer.h>
#include <engine/di/TypeName.h>

#include <simpleui/IUiElement.h>
#include <simpleui/UiWindowState.h>

namespace SimpleUi {

// One part of a window: keeps the history of states its window put it in and shows, hides, orders and
// focuses its view to match.
class IUiController {
  public:
    virtual ~IUiController() = default;
    // What the view currently shows (as opposed to the wanted state).
    virtual bool IsActive() const = 0;
    virtual bool InFocus() const = 0;
    // Makes `state` current and pushes it on the history.
    virtual void SetState(const UiControllerState& state) = 0;
    // While the current state is active, moves the view to the state's order.
    virtual void ProcessStateOrder() = 0;
    // Shows/hides and (un)focuses the view where it differs from the current state.
    virtual void ProcessState() = 0;
    // Drops the newest history entry and returns to the one below (the default state when none is left).
    virtual void Back() = 0;
    virtual std::vector<IUiElement*> GetUiElements() = 0;
};

// Base of every controller. `TView` is its view class (a UiView); the container injects it.
//
// A view destroyed while its controller lives is reported (logged once) and left alone: the controller
// keeps following its window's states without touching the view.
template <class TView>
class UiController : public IUiController {
  public:
    using Interfaces = engine::di::Interfaces<IUiController>;

    // Receives the view. A subclass with fields of its own overrides this and calls it.
    virtual void Inject(engine::di::Injector& in) {
        TView* view = nullptr;
        in(view);
        View = view;
    }

    bool IsActive() const override { return _isActive; }
    bool InFocus() const override { return _inFocus; }

    void SetState(const UiControllerState& state) override {
        _currentState = state;
        _stateHistory.push(state);
    }

    void ProcessStateOrder() override {
        if (_currentState && _currentState->IsActive) {
            SetOrder(_currentState->Order);
        }
    }

    void ProcessState() override {
        const UiControllerState current = _currentState.value_or(_defaultState);
        if (_isActive != current.IsActive) {
            _isActive = current.IsActive;
            if (_isActive) {
                Show();
            } else {
                Hide();
            }
        }
        if (_inFocus != current.InFocus) {
            _inFocus = current.InFocus;
            OnHasFocus(_inFocus);
        }
    }

    void Back() override {
        if (!_stateHistory.empty()) {
            _stateHistory.pop();
        }
        if (!_stateHistory.empty()) {
            const UiControllerState previous = _stateHistory.top();
            _stateHistory.pop();
            SetState(previous);
        } else {
            _currentState = _defaultState;
        }
    }

    std::vector<IUiElement*> GetUiElements() override {
        if (TView* view = LiveView()) {
            return view->GetUiElements();
        }
        return {};
    }

    // Number of entries in the state history.
    std::size_t HistorySize() const { return _stateHistory.size(); }
    // The current state; the default state (inactive, unfocused, order 0) before the first SetState.
    UiControllerState CurrentState() const { return _currentState.value_or(_defaultState); }

  protected:
    virtual void OnShow() {}
    virtual void OnHide() {}
    virtual void OnHasFocus(bool inFocus) { (void)inFocus; }

    // View.Show(), then OnShow().
    void Show() {
        if (TView* view = LiveView()) {
            view->Show();
        }
        OnShow();
    }
    // View.Hide(), then OnHide().
    void Hide() {
        if (TView* view = LiveView()) {
            view->Hide();
        }
        OnHide();
    }
    void SetOrder(int index) {
        if (TView* view = LiveView()) {
            view->SetOrder(index);
        }
    }

    // Empty once the view's object is destroyed.
    engine::core::Ref<TView> View;

  private:
    TView* LiveView() {
        TView* view = View.Get();
        if (view == nullptr && !_viewLossReported) {
            _viewLossReported = true;
            engine::core::Log().error("[UiController] The view {} of {} has been destroyed",
                                      engine::di::TypeName<TView>(), engine::di::TypeName(typeid(*this)));
        }
        return view;
    }

    std::stack<UiControllerState> _stateHistory;
    const UiControllerState _defaultState{false, false, 0};
    std::optional<UiControllerState> _currentState;
    bool _isActive = false;
    bool _inFocus = false;
    bool _viewLossReported = false;
};

}  // namespace SimpleUi
