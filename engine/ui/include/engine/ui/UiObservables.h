#pragma once

#include <engine/core/Callbacks.h>
#include <engine/core/Ref.h>
#include <engine/rx/Observable.h>
#include <engine/rx/Unit.h>
#include <engine/ui/Button.h>
#include <engine/ui/ScrollRect.h>
#include <engine/ui/Slider.h>
#include <engine/ui/Toggle.h>

// Widget events as streams. Each subscription adds a listener to the widget and disposing it removes the
// listener (nothing to remove once the widget is gone). Tie subscriptions to the widget's lifetime with
// AddTo.
//
//   OnClickAsObservable(button).Subscribe([this] { Play(); }).AddTo(button.gameObject());
namespace engine::ui {

namespace detail {

// A stream of `owner`'s `callbacks`; `first` (when set) gives a value emitted on subscribing.
template <class T, class W, class... Args>
rx::Observable<T> FromCallbacks(W& owner, core::Callbacks<Args...> W::*callbacks,
                                std::function<T(Args...)> convert, std::function<T(W&)> first = nullptr) {
    core::Ref<W> widget(owner);
    return rx::Observable<T>::Create([widget, callbacks, convert, first](rx::ObserverPtr<T> observer) {
        W* live = widget.Get();
        if (live == nullptr) {
            return rx::Disposable();
        }
        if (first) {
            observer->OnNext(first(*live));
        }
        const core::CallbackId id =
            (live->*callbacks).Add([observer, convert](Args... args) { observer->OnNext(convert(args...)); });
        return rx::Disposable::Create([widget, callbacks, id] {
            if (W* alive = widget.Get()) {
                (alive->*callbacks).Remove(id);
            }
        });
    });
}

}  // namespace detail

// One Unit per click (or submit) of the button.
inline rx::Observable<rx::Unit> OnClickAsObservable(Button& button) {
    return detail::FromCallbacks<rx::Unit>(button, &Button::onClick,
                                           std::function<rx::Unit()>([] { return rx::Unit{}; }));
}

// The toggle's state on subscribing, then every change.
inline rx::Observable<bool> OnValueChangedAsObservable(Toggle& toggle) {
    return detail::FromCallbacks<bool>(toggle, &Toggle::onValueChanged,
                                       std::function<bool(bool)>([](bool value) { return value; }),
                                       std::function<bool(Toggle&)>([](Toggle& t) { return t.isOn(); }));
}

// The slider's value on subscribing, then every change.
inline rx::Observable<float> OnValueChangedAsObservable(Slider& slider) {
    return detail::FromCallbacks<float>(slider, &Slider::onValueChanged,
                                        std::function<float(float)>([](float value) { return value; }),
                                        std::function<float(Slider&)>([](Slider& s) { return s.value(); }));
}

// The normalised position whenever the content moves.
inline rx::Observable<glm::vec2> OnValueChangedAsObservable(ScrollRect& scroll) {
    return detail::FromCallbacks<glm::vec2>(
        scroll, &ScrollRect::onValueChanged,
        std::function<glm::vec2(glm::vec2)>([](glm::vec2 value) { return value; }));
}

}  // namespace engine::ui
