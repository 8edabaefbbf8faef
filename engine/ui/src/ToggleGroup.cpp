/*
 * Emits the group template for Toggle; Detach clears the toggle's own link.
 */
#include <engine/ui/ToggleGroup.h>

#include <engine/ui/Toggle.h>

namespace engine::ui {

template class ToggleGroupBase<Toggle>;

void ToggleGroup::Detach(Toggle& toggle) {
    toggle.group_.Reset();
}

}  // namespace engine::ui
