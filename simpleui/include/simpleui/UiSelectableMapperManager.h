#pragma once

#include <string>
#include <unordered_map>

#include <engine/core/Callbacks.h>
#include <engine/core/Ref.h>
#include <engine/di/DiContainer.h>
#include <engine/di/Roles.h>
#include <engine/di/SignalBus.h>
#include <engine/rx/CompositeDisposable.h>
#include <engine/ui/Selectable.h>

#include <simpleui/EWindowLayer.h>
#include <simpleui/ISelectableMapper.h>
#include <simpleui/WindowSignals.h>
#include <simpleui/WindowState.h>

namespace SimpleUi {

class CustomSelectable;

// The selection memory of one context: records every announced selection under its context's current
// window (when that window is registered) and selects the remembered widget whenever a window of its layer
// gets the focus.
class UiSelectableMapperManager final : public ISelectableMapper,
                                        public engine::di::IInitializable,
                                        public engine::di::IDisposable {
  public:
    using Interfaces = engine::di::Interfaces<ISelectableMapper>;
    using InjectCtor =
        engine::di::Ctor<engine::di::SignalBus*, engine::di::DiContainer*, EWindowLayer, WindowState&>;

    UiSelectableMapperManager(engine::di::SignalBus* signalBus, engine::di::DiContainer* container,
                              EWindowLayer windowLayer, WindowState& windowState);
    ~UiSelectableMapperManager() override;

    using ISelectableMapper::ChangeCurrent;
    using ISelectableMapper::Get;
    using ISelectableMapper::Register;
    using ISelectableMapper::Unregister;

    // Follows SignalFocusWindow of its layer and every widget selection (CustomSelectable::OnChangeSelect).
    void Initialize() override;
    // Leaves the process-wide selection event, then ends the subscription.
    void Dispose() override;

    void Register(const std::string& name, engine::ui::Selectable* defaultSelectable) override;
    void ChangeCurrent(const std::string& name, engine::ui::Selectable* selectable) override;
    void Unregister(const std::string& name) override;
    engine::ui::Selectable* Get(const std::string& name) override;

    // Records `widget` for the current window when that window is registered.
    void ChangeSelectable(engine::ui::Selectable& widget);
    void GetSelectableForFocusWindow(const SignalFocusWindow& signal);

  protected:
    engine::di::DiContainer& WindowContainer() override { return *_container; }

  private:
    WindowState* _windowState;
    engine::di::SignalBus* _signalBus;
    engine::di::DiContainer* _container;
    EWindowLayer _windowLayer;
    std::unordered_map<std::string, engine::core::Ref<engine::ui::Selectable>> _lastSelectables;
    std::unordered_map<std::string, engine::core::Ref<engine::ui::Selectable>> _defaultSelectables;
    engine::rx::CompositeDisposable _disposables;
    engine::core::CallbackId _changeSelectId = 0;
};

}  // namespace SimpleUi
