#pragma once

#include <vector>

#include <engine/di/DiContainer.h>

#include <simpleui/UiController.h>
#include <simpleui/Window.h>

namespace SimpleUi {

// A window made of controllers that its subclass resolves in AddControllers; the order of adding is the
// controllers' order index (0 is drawn on top).
class WindowBase : public Window {
  public:
    // Receives the container, then fills the controller list. A subclass with fields of its own overrides
    // this, injects them and then calls it, so they are ready inside AddControllers.
    virtual void Inject(engine::di::Injector& in);

    // Gives every controller the state with its own index, then processes them.
    void SetState(const UiWindowState& state) override;
    // Back() on every controller, then processes them.
    void Back() override;
    // The controllers' elements, in controller order.
    std::vector<IUiElement*> GetUiElements() override;
    // False as soon as a controller with the ICheckWindowBack role refuses.
    bool HasBack() const;

    const std::vector<IUiController*>& Controllers() const { return _controllers; }

  protected:
    virtual void AddControllers() = 0;

    // Resolves TController from the container and appends it.
    template <class TController>
    void AddController() {
        IUiController* controller = nullptr;
        AddController<TController>(controller);
    }
    // The same, handing the controller back.
    template <class TController>
    void AddController(IUiController*& controller) {
        controller = &_container->Resolve<TController>();
        _controllers.push_back(controller);
    }

    // ProcessStateOrder() on every controller, then ProcessState() on every controller.
    void ProcessState();

    std::vector<IUiController*> _controllers;
    engine::di::DiContainer* _container = nullptr;
};

}  // namespace SimpleUi
