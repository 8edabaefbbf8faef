#pragma once

#include <simpleui/ISelectableMapper.h>
#include <simpleui/WindowBase.h>

namespace SimpleUi {

// A window of one controller that names its default selectable (IDefaultSelectable): the selection mapper
// keeps it under the window's name and brings back the last selection whenever the window shows again.
class SelectionKeepingWindow : public WindowBase {
  public:
    // Receives the selection mapper before the controllers are added.
    void Inject(engine::di::Injector& in) override;

  protected:
    // Adds the controller and registers its default selectable under Name(). Throws std::logic_error when
    // the controller names none.
    template <class TController>
    void AddControllerKeepingSelection() {
        IUiController* controller = nullptr;
        AddController<TController>(controller);
        KeepSelectionOf(*controller);
    }

  private:
    void KeepSelectionOf(IUiController& controller);

    ISelectableMapper* _selectableMapper = nullptr;
};

}  // namespace SimpleUi
