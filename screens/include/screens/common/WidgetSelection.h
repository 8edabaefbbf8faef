#pragma once

namespace engine::ui {
class Selectable;
}

namespace doorzone {

// Makes `widget` the event system's selection (its select handler runs), so keyboard and gamepad
// navigation start on it. Nothing without an event system or when the widget is not active.
void SelectWidget(engine::ui::Selectable& widget);
// Clears the event system's selection (the selected widget's deselect handler runs).
void ClearSelection();

}  // namespace doorzone
