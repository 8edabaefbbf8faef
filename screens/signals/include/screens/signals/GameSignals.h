#pragma once

#include <screens/signals/EEducationType.h>

#include <glm/vec4.hpp>

#include <cstdint>
#include <functional>
#include <string>

// The records gameplay and screens exchange over the signal bus. They are declared on the project bus in
// the order below; a record nobody handles changes nothing.
namespace doorzone {

// The last step of a scene load has run.
struct SignalGameInit {};

struct SignalScoreOpen {};

struct SignalMakeHudButtonsVisible {
    bool Visible = false;
};

// Shows or hides the black screen. Duration 0 lets the screen use its default; an all-zero ChangeColor keeps
// the screen's colour (linear RGBA).
struct SignalBlackScreen {
    bool IsShow = false;
    std::function<void()> Complete;
    float Duration = 0.0f;
    glm::vec4 ChangeColor{0.0f};
};

// Asks the consent pop-up a yes/no question; Action receives the answer.
struct SignalQuestionChoice {
    std::string Title;
    std::function<void(bool)> Action;
};

// The rider's speed for the HUD, truncated to whole units per second.
struct SignalSpeed {
    std::int32_t Speed = 0;
};

// The money collected in this level.
struct SignalUpdateMoney {
    std::int32_t Value = 0;
};

struct SignalOnFlame {
    bool Value = false;
};

// Shows or hides a first-level hint.
struct SignalEducation {
    EEducationType Value = EEducationType::Side;
};

}  // namespace doorzone
