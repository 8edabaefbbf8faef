/*
 * Passes a window's states, back steps and element queries on to its controllers, in list order. A
 * change takes two phases: each controller first receives its new state or back step, then
 * ProcessState makes them act on it.
 */
#include <simpleui/WindowBase.h>

#include <simpleui/WindowRoles.h>

namespace SimpleUi {

void WindowBase::Inject(engine::di::Injector& in) {
    in(_container);
    // Comes after the container is injected, so that AddControllers can use it.
    AddControllers();
}

void WindowBase::SetState(const UiWindowState& state) {
    for (std::size_t i = 0; i < _controllers.size(); ++i) {
        _controllers[i]->SetState(UiControllerState{state.IsActive, state.InFocus, static_cast<int>(i)});
    }
    ProcessState();
}

void WindowBase::ProcessState() {
    // Two passes, so every controller's order is settled before the first one processes its state.
    for (auto* controller : _controllers) {
        controller->ProcessStateOrder();
    }
    for (auto* controller : _controllers) {
        controller->ProcessState();
    }
}

void WindowBase::Back() {
    for (auto* controller : _controllers) {
        controller->Back();
    }
    ProcessState();
}

bool WindowBase::HasBack() const {
    for (auto* controller : _controllers) {
        // One refusing controller is enough to block going back; those without ICheckWindowBack
        // count as agreeing.
        if (auto* check = dynamic_cast<ICheckWindowBack*>(controller);
            check != nullptr && !check->HasBack()) {
            return false;
        }
    }
    return true;
}

std::vector<IUiElement*> WindowBase::GetUiElements() {
    std::vector<IUiElement*> elements;
    for (auto* controller : _controllers) {
        auto part = controller->GetUiElements();
        elements.insert(elements.end(), part.begin(), part.end());
    }
    return elements;
}

}  // namespace SimpleUi
