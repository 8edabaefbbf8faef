#pragma once

#include <engine/core/Behaviour.h>
#include <engine/core/Ref.h>
#include <engine/ui/EventHandlers.h>
#include <engine/ui/Selectable.h>
#include <engine/ui/Text.h>

#include <simpleui/CustomButton.h>

#include <functional>
#include <string>
#include <vector>

namespace doorzone {

// A cyclic option picker: left/right navigation moves on its selectable and the two arrow buttons step
// through the options, wrapping at both ends. Give its selectable vertical navigation so left and right
// change the option instead of moving the selection away.
class Switcher : public engine::core::Behaviour, public engine::ui::IMoveHandler {
  public:
    engine::core::Ref<engine::ui::Text> textState;
    engine::core::Ref<SimpleUi::CustomButton> prevBtn;
    engine::core::Ref<SimpleUi::CustomButton> nextBtn;

    // Shows options[defaultIndex] (the first option when the index is outside the list); `onChange` hears
    // every later change with the new index.
    void Setup(std::vector<std::string> options, int defaultIndex, std::function<void(int)> onChange);
    // The selectable on the switcher's own object.
    engine::ui::Selectable* MainSelectable() const { return _selectable.Get(); }
    int Index() const { return _index; }

    void Previous();
    void Next();

    void OnMove(engine::ui::AxisEventData& eventData) override;

  protected:
    void Awake() override;

  private:
    void Change(int index);
    void ShowOption();

    engine::core::Ref<engine::ui::Selectable> _selectable;
    std::vector<std::string> _options;
    std::function<void(int)> _onChange;
    int _index = 0;
};

}  // namespace doorzone
