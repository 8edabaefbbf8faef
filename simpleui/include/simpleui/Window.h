#pragma once

#include <string>
#include <vector>

#include <engine/di/Injection.h>

#include <simpleui/IUiElement.h>
#include <simpleui/UiWindowState.h>

namespace SimpleUi {

// A screen: a named, ordered set of controllers.
class IWindow {
  public:
    virtual ~IWindow() = default;
    virtual std::string Name() const = 0;
    virtual void SetState(const UiWindowState& state) = 0;
    virtual void Back() = 0;
    virtual std::vector<IUiElement*> GetUiElements() = 0;
};

// Abstract base of every window; windows are bound under IWindow so their context's stack finds them.
class Window : public IWindow {
  public:
    using Interfaces = engine::di::Interfaces<IWindow>;
};

}  // namespace SimpleUi
