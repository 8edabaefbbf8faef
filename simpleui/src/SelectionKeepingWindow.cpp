/*
 * Registers a controller's default widget with the selection mapper under the window's name.
 */
#include <simpleui/SelectionKeepingWindow.h>

#include <simpleui/WindowRoles.h>

#include <engine/di/DiContainer.h>

#include <stdexcept>

namespace SimpleUi {

void SelectionKeepingWindow::Inject(engine::di::Injector& in) {
    // Must come before the base call, which runs AddControllers, where KeepSelectionOf would
    // already need the mapper.
    in(_selectableMapper);
    WindowBase::Inject(in);
}

void SelectionKeepingWindow::KeepSelectionOf(IUiController& controller) {
    // The role is optional on a controller, so it is looked up at run time.
    auto* selectable = dynamic_cast<IDefaultSelectable*>(&controller);
    if (selectable == nullptr) {
        throw std::logic_error("[" + Name() + "] The window's controller has no default selectable");
    }
    _selectableMapper->Register(Name(), selectable->DefaultSelectable());
}

}  // namespace SimpleUi
