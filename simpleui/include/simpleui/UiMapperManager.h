#pragma once

#include <cstdint>
#include <optional>
#include <string>

#include <engine/di/Injection.h>
#include <engine/di/Roles.h>
#include <engine/di/SignalBus.h>
#include <engine/rx/CompositeDisposable.h>

#include <simpleui/EWindowLayer.h>
#include <simpleui/WindowData.h>

namespace SimpleUi {

class IWindow;

// Indexes the elements of its layer's last active window (popups included) by name, so code can address
// one by a path "Window.Element". A path whose window is not that window, or an element it lacks, finds
// nothing: Highlight and Reset then do nothing and GetElementId answers -1 (each logs a warning).
class UiMapperManager final : public engine::di::IInitializable, public engine::di::IDisposable {
  public:
    using InjectCtor = engine::di::Ctor<engine::di::SignalBus*, EWindowLayer>;

    UiMapperManager(engine::di::SignalBus* signalBus, EWindowLayer windowLayer);

    // Follows SignalActiveWindow of its layer.
    void Initialize() override;
    void Dispose() override;

    // The element at the path, or null. Throws for a malformed path (see Path).
    IUiElement* FindElement(const std::string& pathToElement) const;
    void Highlight(const std::string& pathToElement) const;
    void Reset(const std::string& pathToElement) const;
    // The instance id of the element's scene object, or -1 when no such element is shown.
    std::int32_t GetElementId(const std::string& pathToElement) const;

    const std::optional<WindowData>& CurrentWindowData() const { return _windowData; }

    void OnWindowChange(IWindow* window);

  private:
    IUiElement* FindOrReport(const std::string& pathToElement) const;

    engine::di::SignalBus* _signalBus;
    EWindowLayer _windowLayer;
    engine::rx::CompositeDisposable _disposables;
    std::optional<WindowData> _windowData;
};

}  // namespace SimpleUi
