#pragma once

#include <vector>

#include <engine/di/DiContainer.h>
#include <engine/di/Roles.h>
#include <engine/di/SignalBus.h>
#include <engine/rx/CompositeDisposable.h>

#include <simpleui/EWindowLayer.h>
#include <simpleui/Window.h>
#include <simpleui/WindowSignals.h>
#include <simpleui/WindowState.h>

namespace SimpleUi {

class IWindowsController {
  public:
    virtual ~IWindowsController() = default;
    // The open windows and popups, bottom first (the last one is the top).
    virtual const std::vector<IWindow*>& Windows() const = 0;
    // Goes back until the stack is empty (stops early, with a warning, when the top refuses) and forgets
    // the current window.
    virtual void Reset() = 0;
};

// The window stack of one context and layer. It reacts only to window signals fired with its own layer as
// identifier, and only knows the windows bound in its own context.
//
// Opening a real window hides the one below (unless that one is INoneHidden); opening a popup leaves the
// window below visible but unfocused. Every window keeps the history of states it was given, so going back
// restores exactly what was visible before. Runs on the main thread; window signals fired from handlers are
// handled re-entrantly.
class WindowsController final : public IWindowsController,
                                public engine::di::IInitializable,
                                public engine::di::IDisposable {
  public:
    using Interfaces = engine::di::Interfaces<IWindowsController>;
    using InjectCtor = engine::di::Ctor<engine::di::DiContainer*, engine::di::SignalBus*, EWindowLayer>;

    WindowsController(engine::di::DiContainer* container, engine::di::SignalBus* signalBus,
                      EWindowLayer windowLayer);

    void Inject(engine::di::Injector& in);

    // Subscribes to open, back and root signals of its layer.
    void Initialize() override;
    void Dispose() override;

    const std::vector<IWindow*>& Windows() const override { return _windowsStack; }
    void Reset() override;

    // The last non-popup window made active, or null.
    IWindow* CurrentWindow() const { return _window; }
    EWindowLayer Layer() const { return _windowLayer; }

  private:
    void OnOpen(const SignalOpenWindow& signal);
    void Open(IWindow& window);
    void ActiveAndFocus(IWindow& window, bool isPopUp);
    void OnBack();
    void OpenPreviousWindows();
    void OnOpenRootWindow();
    IWindow* FindWindow(const SignalOpenWindow& signal);
    // Top down: the popups at the top, then the first real window below them.
    std::vector<IWindow*> GetPreviouslyOpenedWindows() const;
    // The popups of `list` that are restored when it becomes visible again, in stack-enumeration order
    // (the one nearest the top last).
    static std::vector<IWindow*> GetPopupsOpened(const std::vector<IWindow*>& list);
    IWindow* GetFirstWindow() const;

    engine::di::DiContainer* _container;
    engine::di::SignalBus* _signalBus;
    std::vector<IWindow*> _windows;
    WindowState* _windowState = nullptr;
    EWindowLayer _windowLayer;
    std::vector<IWindow*> _windowsStack;
    engine::rx::CompositeDisposable _disposables;
    IWindow* _window = nullptr;
};

}  // namespace SimpleUi
