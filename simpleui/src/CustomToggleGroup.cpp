/*
 * Instantiates the toggle group base for CustomToggle and clears the group reference of a detached
 * toggle.
 */
#include <simpleui/CustomToggleGroup.h>

#include <simpleui/CustomToggle.h>

template class engine::ui::ToggleGroupBase<SimpleUi::CustomToggle>;

namespace SimpleUi {

void CustomToggleGroup::Detach(CustomToggle& toggle) {
    toggle.m_Group.Reset();
}

}  // namespace SimpleUi
