#pragma once

#include <optional>
#include <string>

#include <engine/di/Injection.h>

namespace SimpleUi {

// The name of the window its context's stack made active last (popups included); none before the first.
class IWindowState {
  public:
    virtual ~IWindowState() = default;
    virtual const std::optional<std::string>& CurrentWindowName() const = 0;
};

class WindowState final : public IWindowState {
  public:
    using Interfaces = engine::di::Interfaces<IWindowState>;

    const std::optional<std::string>& CurrentWindowName() const override { return _currentWindowName; }
    // Written by the window stack on every activation.
    void SetCurrentWindowName(std::optional<std::string> name) { _currentWindowName = std::move(name); }

  private:
    std::optional<std::string> _currentWindowName;
};

}  // namespace SimpleUi
