#pragma once

#include <engine/rx/Observable.h>
#include <engine/rx/Unit.h>

namespace SimpleUi {
class CustomButton;
class CustomToggle;
}  // namespace SimpleUi

// Streams of the framework's own widgets. Each subscription adds a listener to the widget and disposing it
// removes the listener; tie it to the widget's lifetime with AddTo(widget.gameObject()).
namespace doorzone::CustomUIComponentExtensions {

// One empty value per click (or submit) of the button.
engine::rx::Observable<engine::rx::Unit> OnClickAsObservable(SimpleUi::CustomButton& button);
// The toggle's state on subscribing, then every change.
engine::rx::Observable<bool> OnValueChangedAsObservable(SimpleUi::CustomToggle& toggle);

}  // namespace doorzone::CustomUIComponentExtensions
