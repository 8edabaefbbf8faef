/*
 * Adapts the callbacks of the custom button and toggle to observables, so that screens can
 * subscribe to them as streams.
 */
#include <screens/common/CustomUIComponentExtensions.h>

#include <engine/ui/UiObservables.h>

#include <simpleui/CustomButton.h>
#include <simpleui/CustomToggle.h>

namespace doorzone::CustomUIComponentExtensions {

engine::rx::Observable<engine::rx::Unit> OnClickAsObservable(SimpleUi::CustomButton& button) {
    // A click carries no value, so each one is mapped to a Unit.
    return engine::ui::detail::FromCallbacks<engine::rx::Unit>(
        button, &SimpleUi::CustomButton::onClick,
        std::function<engine::rx::Unit()>([] { return engine::rx::Unit{}; }));
}

engine::rx::Observable<bool> OnValueChangedAsObservable(SimpleUi::CustomToggle& toggle) {
    // The first function passes a changed value on as it is; the second reads the toggle's present
    // state without needing a change.
    return engine::ui::detail::FromCallbacks<bool>(
        toggle, &SimpleUi::CustomToggle::onValueChanged,
        std::function<bool(bool)>([](bool value) { return value; }),
        std::function<bool(SimpleUi::CustomToggle&)>([](SimpleUi::CustomToggle& t) { return t.isOn(); }));
}

}  // namespace doorzone::CustomUIComponentExtensions
