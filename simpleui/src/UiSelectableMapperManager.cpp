/*
 * Remembers the last selected widget of each registered window and selects it again when the
 * window gets focus. OnChangeSelect feeds ChangeSelectable, which files the widget under the
 * current window name; SignalFocusWindow leads through Get to the remembered or default widget.
 * The stack writes the window name before it fires the focus signal, so the reselection is filed
 * under the focused window.
 */
#include <simpleui/UiSelectableMapperManager.h>

#include <stdexcept>

#include <engine/ui/EventData.h>
#include <engine/ui/EventSystem.h>

#include <simpleui/CustomSelectable.h>
#include <simpleui/Window.h>

namespace SimpleUi {

UiSelectableMapperManager::UiSelectableMapperManager(engine::di::SignalBus* signalBus,
                                                     engine::di::DiContainer* container,
                                                     EWindowLayer windowLayer, WindowState& windowState)
    : _windowState(&windowState), _signalBus(signalBus), _container(container), _windowLayer(windowLayer) {}

UiSelectableMapperManager::~UiSelectableMapperManager() {
    // The selection event is process-wide: never leave a dangling handler behind.
    if (_changeSelectId != 0) {
        CustomSelectable::OnChangeSelect().Remove(_changeSelectId);
    }
}

void UiSelectableMapperManager::Initialize() {
    _signalBus
        ->SubscribeId<SignalFocusWindow>(
            _windowLayer, [this](const SignalFocusWindow& s) { GetSelectableForFocusWindow(s); })
        .AddTo(_disposables);
    // The handler captures this, so its id is kept for removal; 0 means not subscribed.
    _changeSelectId = CustomSelectable::OnChangeSelect().Add(
        [this](CustomSelectable& widget) { ChangeSelectable(widget); });
}

void UiSelectableMapperManager::Dispose() {
    if (_changeSelectId != 0) {
        CustomSelectable::OnChangeSelect().Remove(_changeSelectId);
        _changeSelectId = 0;
    }
    _disposables.Dispose();
}

void UiSelectableMapperManager::Register(const std::string& name, engine::ui::Selectable* defaultSelectable) {
    // A name has to be unregistered before it can be registered again. Both maps start with the
    // default widget.
    if (_defaultSelectables.contains(name) || _lastSelectables.contains(name)) {
        throw std::invalid_argument("[UiSelectableMapperManager] The Window(" + name +
                                    ") is already registered");
    }
    _defaultSelectables.emplace(name, defaultSelectable);
    _lastSelectables.emplace(name, defaultSelectable);
}

void UiSelectableMapperManager::Unregister(const std::string& name) {
    _defaultSelectables.erase(name);
    _lastSelectables.erase(name);
}

void UiSelectableMapperManager::ChangeCurrent(const std::string& name, engine::ui::Selectable* selectable) {
    const auto found = _lastSelectables.find(name);
    if (found == _lastSelectables.end()) {
        throw std::invalid_argument("The Window(" + name + ") must be registered first");
    }
    found->second = selectable;
}

engine::ui::Selectable* UiSelectableMapperManager::Get(const std::string& name) {
    const auto found = _lastSelectables.find(name);
    if (found == _lastSelectables.end()) {
        return nullptr;
    }
    engine::ui::Selectable* remembered = found->second.Get();
    // A remembered widget that is gone or no longer interactable gives way to the default, which
    // is stored in its place. The default is not tested in turn, so the result can be null or not
    // interactable.
    if (remembered == nullptr || !remembered->interactable()) {
        found->second = _defaultSelectables[name];
    }
    return found->second.Get();
}

void UiSelectableMapperManager::ChangeSelectable(engine::ui::Selectable& widget) {
    const auto& current = _windowState->CurrentWindowName();
    // Selections made while no window is current, or in a window that is not registered, are
    // ignored; without this check ChangeCurrent would throw for the latter.
    if (current && _lastSelectables.contains(*current)) {
        ChangeCurrent(*current, &widget);
    }
}

void UiSelectableMapperManager::GetSelectableForFocusWindow(const SignalFocusWindow& signal) {
    if (signal.Window == nullptr) {
        return;
    }
    engine::ui::Selectable* selectable = Get(signal.Window->Name());
    if (selectable == nullptr) {
        return;
    }
    selectable->Select();
    engine::ui::BaseEventData data(engine::ui::EventSystem::current());
    // Called directly too, so the selection handling runs even if Select did not lead to it. On a
    // CustomSelectable this raises OnChangeSelect, which just files the same widget again.
    selectable->OnSelect(data);
}

}  // namespace SimpleUi
