/*
 * Steps through a list of text options with two buttons or with left and right moves, wrapping at
 * both ends. Setup stores the options and the callback and shows the starting option without
 * calling back. Later steps go through Change, which updates the index, then the text, and then
 * calls back.
 */
#include <screens/hud/Switcher.h>

#include <screens/common/CustomUIComponentExtensions.h>

#include <engine/core/Log.h>
#include <engine/ui/EventData.h>

namespace doorzone {

void Switcher::Awake() {
    if (auto* selectable = GetComponent<engine::ui::Selectable>()) {
        _selectable = *selectable;
    }
    if (SimpleUi::CustomButton* prev = prevBtn.Get()) {
        CustomUIComponentExtensions::OnClickAsObservable(*prev)
            .Subscribe([this](engine::rx::Unit) { Previous(); })
            .AddTo(gameObject());
    }
    if (SimpleUi::CustomButton* next = nextBtn.Get()) {
        CustomUIComponentExtensions::OnClickAsObservable(*next)
            .Subscribe([this](engine::rx::Unit) { Next(); })
            .AddTo(gameObject());
    }
}

void Switcher::Setup(std::vector<std::string> options, int defaultIndex, std::function<void(int)> onChange) {
    _options = std::move(options);
    _onChange = std::move(onChange);
    _index = defaultIndex;
    // An empty list also lands here, since even index 0 is not below a size of 0. The index
    // becomes 0 and ShowOption then writes an empty text.
    if (defaultIndex < 0 || static_cast<std::size_t>(defaultIndex) >= _options.size()) {
        engine::core::Log().error("[Switcher] Option {} is outside the {} options of '{}'", defaultIndex,
                                  _options.size(), gameObject().name());
        _index = 0;
    }
    ShowOption();
}

void Switcher::Previous() {
    if (_options.empty()) {
        return;
    }
    // With three options, index 0 steps back to 2 and index 2 steps back to 1. The empty check
    // above keeps the index from becoming -1.
    Change(_index == 0 ? static_cast<int>(_options.size()) - 1 : _index - 1);
}

void Switcher::Next() {
    if (_options.empty()) {
        return;
    }
    // With three options, index 2 gives 3 >= 3 and wraps to 0, while index 1 moves to 2.
    Change(static_cast<std::size_t>(_index) + 1 >= _options.size() ? 0 : _index + 1);
}

void Switcher::OnMove(engine::ui::AxisEventData& eventData) {
    if (eventData.moveDir == engine::ui::MoveDirection::Left) {
        Previous();
    } else if (eventData.moveDir == engine::ui::MoveDirection::Right) {
        Next();
    }
}

void Switcher::Change(int index) {
    _index = index;
    ShowOption();
    if (_onChange) {
        _onChange(_index);
    }
}

void Switcher::ShowOption() {
    if (engine::ui::Text* text = textState.Get()) {
        text->SetText(_options.empty() ? std::string() : _options[static_cast<std::size_t>(_index)]);
    }
}

}  // namespace doorzone
