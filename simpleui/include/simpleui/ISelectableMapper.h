#pragma once

#include <string>

#include <engine/di/DiContainer.h>

namespace engine::ui {
class Selectable;
}

namespace SimpleUi {

// Remembers, per window name, the widget that had the keyboard or gamepad selection.
class ISelectableMapper {
  public:
    virtual ~ISelectableMapper() = default;

    // Registers the window's default widget (also its first remembered one). Throws std::invalid_argument
    // when the name is already registered.
    virtual void Register(const std::string& name, engine::ui::Selectable* defaultSelectable) = 0;
    // Throws std::invalid_argument "The Window(" + name + ") must be registered first" for an unknown name.
    virtual void ChangeCurrent(const std::string& name, engine::ui::Selectable* selectable) = 0;
    // Absent names are ignored.
    virtual void Unregister(const std::string& name) = 0;
    // The remembered widget; the default again when that one was destroyed or made non-interactable; null
    // for a name that is not registered.
    virtual engine::ui::Selectable* Get(const std::string& name) = 0;

    // The same for the window of class TWindow, resolved from the mapper's container.
    template <class TWindow>
    void Register(engine::ui::Selectable* defaultSelectable) {
        Register(NameOf<TWindow>(), defaultSelectable);
    }
    template <class TWindow>
    void ChangeCurrent(engine::ui::Selectable* selectable) {
        ChangeCurrent(NameOf<TWindow>(), selectable);
    }
    template <class TWindow>
    void Unregister() {
        Unregister(NameOf<TWindow>());
    }
    template <class TWindow>
    engine::ui::Selectable* Get() {
        return Get(NameOf<TWindow>());
    }

  protected:
    virtual engine::di::DiContainer& WindowContainer() = 0;

  private:
    template <class TWindow>
    std::string NameOf() {
        return WindowContainer().Resolve<TWindow>().Name();
    }
};

}  // namespace SimpleUi
