/*
 * Finds UI elements of a layer's active window by a path of window and element name. Each
 * SignalActiveWindow stores a fresh table of that window's elements, so paths resolve only against
 * the window activated last, popups included. Highlight, Reset and GetElementId go through
 * FindOrReport, which logs a warning when nothing is found.
 */
#include <simpleui/UiMapperManager.h>

#include <stdexcept>

#include <engine/core/Log.h>

#include <simpleui/Path.h>
#include <simpleui/Window.h>
#include <simpleui/WindowSignals.h>

namespace SimpleUi {

UiMapperManager::UiMapperManager(engine::di::SignalBus* signalBus, EWindowLayer windowLayer)
    : _signalBus(signalBus), _windowLayer(windowLayer) {}

void UiMapperManager::Initialize() {
    _signalBus
        ->SubscribeId<SignalActiveWindow>(_windowLayer,
                                          [this](const SignalActiveWindow& s) { OnWindowChange(s.Window); })
        .AddTo(_disposables);
}

void UiMapperManager::Dispose() {
    _disposables.Dispose();
}

void UiMapperManager::OnWindowChange(IWindow* window) {
    if (window != nullptr) {
        // Replaces the former table. Elements that join the window later stay unknown until its
        // next activation, and two elements with the same name make WindowData throw.
        _windowData.emplace(window->Name(), window->GetUiElements());
    }
}

IUiElement* UiMapperManager::FindElement(const std::string& pathToElement) const {
    // Path throws on a malformed path; null is the answer for a well-formed one that names another
    // window or an unknown element.
    const Path path(pathToElement);
    if (!_windowData || _windowData->Name() != path.Window) {
        return nullptr;
    }
    try {
        return &_windowData->GetElement(path.Element);
    } catch (const std::out_of_range&) {
        return nullptr;
    }
}

IUiElement* UiMapperManager::FindOrReport(const std::string& pathToElement) const {
    IUiElement* element = FindElement(pathToElement);
    if (element == nullptr) {
        engine::core::Log().warn("[UiMapperManager] No element '{}' in the active window of layer {}",
                                 pathToElement, ToString(_windowLayer));
    }
    return element;
}

void UiMapperManager::Highlight(const std::string& pathToElement) const {
    if (IUiElement* element = FindOrReport(pathToElement)) {
        element->Highlight();
    }
}

void UiMapperManager::Reset(const std::string& pathToElement) const {
    if (IUiElement* element = FindOrReport(pathToElement)) {
        element->Reset();
    }
}

std::int32_t UiMapperManager::GetElementId(const std::string& pathToElement) const {
    IUiElement* element = FindOrReport(pathToElement);
    // -1 tells the caller that the element was not found.
    return element != nullptr ? element->Id() : -1;
}

}  // namespace SimpleUi
