#pragma once

#include <cstdint>
#include <string>

#include <engine/core/Behaviour.h>

namespace SimpleUi {

// A named element of a view that guided screens can address by a path "Window.Element".
class IUiElement {
  public:
    virtual ~IUiElement() = default;
    virtual std::string Name() const = 0;
    // The instance id of the element's scene object (the id the input filter uses).
    virtual std::int32_t Id() const = 0;
    virtual void Highlight() = 0;
    virtual void Reset() = 0;
};

// Behaviour base of such elements; subclasses decide their name and look.
class UiElementView : public engine::core::Behaviour, public IUiElement {
  public:
    std::int32_t Id() const override { return gameObject().InstanceId(); }
};

}  // namespace SimpleUi
