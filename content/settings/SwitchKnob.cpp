#include "settings/SwitchKnob.h"

#include <engine/core/Time.h>

#include <algorithm>
#include <cmath>

namespace doorzone {

float SwitchKnob::Target() const {
    const SimpleUi::CustomToggle* live = toggle.Get();
    return live != nullptr && live->isOn() ? travel : -travel;
}

void SwitchKnob::OnEnable() {
    // A popup that opens shows the stored state at once, not a slide from the last one.
    if (engine::ui::RectTransform* rect = knob.Get()) {
        rect->SetAnchoredPosition({Target(), rect->anchoredPosition().y});
    }
}

void SwitchKnob::Update() {
    engine::ui::RectTransform* rect = knob.Get();
    if (rect == nullptr) {
        return;
    }
    const glm::vec2 at = rect->anchoredPosition();
    const float target = Target();
    if (at.x == target) {
        return;
    }
    const float step = 2.0f * travel * std::min(1.0f, engine::core::Time::unscaledDeltaTime() / 0.12f);
    const float x = at.x < target ? std::min(target, at.x + step) : std::max(target, at.x - step);
    rect->SetAnchoredPosition({x, at.y});
}

}  // namespace doorzone
