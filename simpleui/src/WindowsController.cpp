/*
 * Keeps the open windows of one layer on a stack and gives them their states as others open and
 * close above them. An open signal runs through FindWindow and Open, which adjusts the windows
 * below, pushes the new one and announces it. A back signal runs through OnBack, which pops the
 * top, and OpenPreviousWindows, which steps the uncovered windows back. These two sides must stay
 * in step: the states that Open adds to covered windows are the ones OpenPreviousWindows takes
 * back.
 */
#include <simpleui/WindowsController.h>

#include <algorithm>

#include <engine/core/Log.h>
#include <engine/di/TypeName.h>

#include <simpleui/WindowBase.h>
#include <simpleui/WindowRoles.h>

namespace SimpleUi {

namespace {

bool IsPopUp(const IWindow* window) {
    return dynamic_cast<const IPopUp*>(window) != nullptr;
}

bool IsNoneHidden(const IWindow* window) {
    return dynamic_cast<const INoneHidden*>(window) != nullptr;
}

}  // namespace

WindowsController::WindowsController(engine::di::DiContainer* container, engine::di::SignalBus* signalBus,
                                     EWindowLayer windowLayer)
    : _container(container), _signalBus(signalBus), _windowLayer(windowLayer) {}

void WindowsController::Inject(engine::di::Injector& in) {
    in.Local(_windows);
    in.Local(_windowState);
}

void WindowsController::Initialize() {
    _signalBus->SubscribeId<SignalOpenWindow>(_windowLayer, [this](const SignalOpenWindow& s) { OnOpen(s); })
        .AddTo(_disposables);
    _signalBus->SubscribeId<SignalBackWindow>(_windowLayer, [this] { OnBack(); }).AddTo(_disposables);
    _signalBus->SubscribeId<SignalOpenRootWindow>(_windowLayer, [this] { OnOpenRootWindow(); })
        .AddTo(_disposables);
}

void WindowsController::Dispose() {
    _disposables.Dispose();
}

IWindow* WindowsController::FindWindow(const SignalOpenWindow& signal) {
    // The type wins if both are set. A failed search is logged and gives null, and OnOpen then
    // does nothing.
    if (signal.Type) {
        IWindow* window = _container->TryResolveType<IWindow>(*signal.Type);
        if (window == nullptr) {
            engine::core::Log().error("[WindowsController] No window of type {} is bound on layer {}",
                                      engine::di::TypeName(*signal.Type), ToString(_windowLayer));
        }
        return window;
    }
    if (signal.Name) {
        const auto found = std::find_if(_windows.begin(), _windows.end(),
                                        [&signal](const IWindow* w) { return w->Name() == *signal.Name; });
        if (found != _windows.end()) {
            return *found;
        }
        engine::core::Log().error("[WindowsController] No window named '{}' is bound on layer {}",
                                  *signal.Name, ToString(_windowLayer));
        return nullptr;
    }
    engine::core::Log().error("[WindowsController] An open-window signal on layer {} names no window",
                              ToString(_windowLayer));
    return nullptr;
}

void WindowsController::OnOpen(const SignalOpenWindow& signal) {
    if (IWindow* window = FindWindow(signal)) {
        Open(*window);
    }
}

void WindowsController::Open(IWindow& window) {
    const bool isPopUp = IsPopUp(&window);
    if (!_windowsStack.empty()) {
        IWindow* top = _windowsStack.back();
        const bool keepTop = IsNoneHidden(top);
        const bool topIsPopUp = IsPopUp(top);
        if (!topIsPopUp && !isPopUp) {
            if (_window != nullptr) {
                _window->SetState(keepTop ? UiWindowState::IsActiveNotFocus
                                          : UiWindowState::NotActiveNotFocus);
            }
        } else if (!topIsPopUp && isPopUp) {
            if (_window != nullptr) {
                _window->SetState(UiWindowState::IsActiveNotFocus);
            }
        } else if (topIsPopUp && isPopUp) {
            // Popup over popup: only the upper one changes, as the real window below already lost
            // the focus to the first popup.
            top->SetState(keepTop ? UiWindowState::IsActiveNotFocus : UiWindowState::NotActiveNotFocus);
        } else {
            // Real window over popups: the whole visible group is hidden. With a real A below
            // popups B and C, neither INoneHidden, previous is C, B, A, and only A and C get the
            // new state, because B was already hidden when C opened.
            const auto previous = GetPreviouslyOpenedWindows();
            const auto popups = GetPopupsOpened(previous);
            previous.back()->SetState(UiWindowState::NotActiveNotFocus);
            for (IWindow* popup : popups) {
                popup->SetState(UiWindowState::NotActiveNotFocus);
            }
        }
    }
    _windowsStack.push_back(&window);
    window.SetState(UiWindowState::IsActiveAndFocus);
    ActiveAndFocus(window, isPopUp);
}

void WindowsController::ActiveAndFocus(IWindow& window, bool isPopUp) {
    if (!isPopUp) {
        _window = &window;
    }
    if (_windowState != nullptr) {
        // Written before the signals fire, because UiSelectableMapperManager reads the name while
        // it handles the focus signal.
        _windowState->SetCurrentWindowName(window.Name());
    }
    _signalBus->FireId(_windowLayer, SignalActiveWindow{&window});
    _signalBus->FireId(_windowLayer, SignalFocusWindow{&window});
}

void WindowsController::OnBack() {
    if (_windowsStack.empty()) {
        engine::core::Log().warn("[WindowsController] Back on layer {} ignored: no window is open",
                                 ToString(_windowLayer));
        return;
    }
    IWindow* top = _windowsStack.back();
    // A refusal leaves the stack as it was and is not logged here; OnOpenRootWindow and Reset
    // notice it by the unchanged size.
    if (dynamic_cast<INoneBack*>(top) != nullptr) {
        return;
    }
    if (auto* base = dynamic_cast<WindowBase*>(top); base != nullptr && !base->HasBack()) {
        return;
    }
    // Popped before Back and the close signal, so handlers that read the stack or open another
    // window no longer find the closed one on top.
    _windowsStack.pop_back();
    top->Back();
    _signalBus->FireId(_windowLayer, SignalCloseWindow{top});
    OpenPreviousWindows();
}

void WindowsController::OpenPreviousWindows() {
    if (_windowsStack.empty()) {
        return;
    }
    const auto previous = GetPreviouslyOpenedWindows();
    const auto popups = GetPopupsOpened(previous);
    // first is the topmost real window now, old the one that was current before. If they are the
    // same and a popup is still on top, the real window keeps its unfocused state and only that
    // popup steps back.
    IWindow* first = GetFirstWindow();
    IWindow* old = _window;
    const std::size_t n = popups.size();
    if (n == 0 || first != old) {
        IWindow* last = previous.back();
        last->Back();
        _window = last;
        if (n == 0) {
            ActiveAndFocus(*last, false);
            return;
        }
    }
    IWindow* topPopup = popups.back();
    topPopup->Back();
    // When a real window was closed, the lower INoneHidden popups it covered step back too; the
    // last entry already did. When just a popup was closed, they had not been hidden.
    if (first != old) {
        for (std::size_t i = 0; i + 1 < n; ++i) {
            popups[i]->Back();
        }
    }
    ActiveAndFocus(*topPopup, true);
}

// Stops after the first real window, which is therefore last in the list. The list has an entry
// whenever the stack does, so callers check the stack before they use back().
std::vector<IWindow*> WindowsController::GetPreviouslyOpenedWindows() const {
    std::vector<IWindow*> list;
    for (auto it = _windowsStack.rbegin(); it != _windowsStack.rend(); ++it) {
        list.push_back(*it);
        if (!IsPopUp(*it)) {
            break;
        }
    }
    return list;
}

std::vector<IWindow*> WindowsController::GetPopupsOpened(const std::vector<IWindow*>& list) {
    std::vector<IWindow*> pushed;
    for (std::size_t i = 0; i < list.size(); ++i) {
        if (!IsPopUp(list[i])) {
            break;
        }
        // The top popup counts in any case, those below it only if INoneHidden, as the others were
        // hidden when covered. For C, B, A with a real A and an INoneHidden B, the result is B, C.
        if (i == 0 || IsNoneHidden(list[i])) {
            pushed.push_back(list[i]);
        }
    }
    // A stack enumerates from its last push.
    std::reverse(pushed.begin(), pushed.end());
    return pushed;
}

IWindow* WindowsController::GetFirstWindow() const {
    for (auto it = _windowsStack.rbegin(); it != _windowsStack.rend(); ++it) {
        if (!IsPopUp(*it)) {
            return *it;
        }
    }
    return nullptr;
}

void WindowsController::OnOpenRootWindow() {
    while (_windowsStack.size() >= 2) {
        const std::size_t before = _windowsStack.size();
        OnBack();
        // OnBack returns nothing, so the size shows whether it went back. Without this check, a
        // window that refuses would keep the loop running forever.
        if (_windowsStack.size() >= before) {
            engine::core::Log().warn(
                "[WindowsController] Going to the root window on layer {} stopped: '{}' "
                "refuses going back",
                ToString(_windowLayer), _windowsStack.back()->Name());
            return;
        }
    }
}

void WindowsController::Reset() {
    while (!_windowsStack.empty()) {
        const std::size_t before = _windowsStack.size();
        OnBack();
        if (_windowsStack.size() >= before) {
            engine::core::Log().warn("[WindowsController] Reset of layer {} stopped: '{}' refuses going back",
                                     ToString(_windowLayer), _windowsStack.back()->Name());
            break;
        }
    }
    // Emptying the stack by going back does not clear _window, so it is done here.
    _window = nullptr;
}

}  // namespace SimpleUi
