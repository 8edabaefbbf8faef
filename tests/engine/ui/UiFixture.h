/*
 * Builds a headless UI scene for tests and drives it with SDL events written by hand. The Make
 * helpers create objects under a canvas, and the input helpers fill an SDL_Event and hand it
 * through Push to the input module's state. Push alone advances no frame, so a test calls Step
 * afterwards, while Tap and Click do their own stepping. Positions stay y-up until an event is
 * filled, where they are flipped to SDL's y-down window coordinates.
 */
#pragma once

#include <gtest/gtest.h>

#include <SDL2/SDL_events.h>

#include <engine/core/Engine.h>
#include <engine/core/GameObject.h>
#include <engine/input/InputModule.h>
#include <engine/ui/Button.h>
#include <engine/ui/Canvas.h>
#include <engine/ui/EventSystem.h>
#include <engine/ui/GraphicRaycaster.h>
#include <engine/ui/Image.h>
#include <engine/ui/RectTransform.h>
#include <engine/ui/UiSystem.h>

namespace engine::ui::testing {

// A headless engine with input, one event system and helpers to build UI and push real SDL input.
// The screen is 540 x 960 window units; positions given to the helpers are UI space (y up).
class UiFixture : public ::testing::Test {
  protected:
    // The engine member is already constructed when this body runs, so the event system object is
    // created while an engine exists.
    UiFixture() : input_(engine_) {
        auto& system = core::GameObject::Create("EventSystem");
        eventSystem_ = &system.AddComponent<EventSystem>();
    }

    static constexpr float kScreenHeight = 960.0f;

    EventSystem& events() { return *eventSystem_; }

    // A root canvas with a raycaster (no scaler: one canvas unit is one window unit).
    static Canvas& MakeCanvas(const std::string& name = "Canvas", int sortingOrder = 0) {
        auto& object = core::GameObject::Create(name);
        object.AddComponent<RectTransform>();
        auto& canvas = object.AddComponent<Canvas>();
        canvas.SetSortingOrder(sortingOrder);
        object.AddComponent<GraphicRaycaster>();
        return canvas;
    }

    // A UI object centred at `center` (relative to the parent's centre) with `size`.
    static core::GameObject& MakeRect(core::Transform& parent, const std::string& name, glm::vec2 center,
                                      glm::vec2 size) {
        auto& object = core::GameObject::Create(name, &parent);
        auto& rect = object.AddComponent<RectTransform>();
        rect.SetSizeDelta(size);
        rect.SetAnchoredPosition(center);
        return object;
    }

    static Image& MakeImage(core::Transform& parent, const std::string& name, glm::vec2 center,
                            glm::vec2 size) {
        return MakeRect(parent, name, center, size).AddComponent<Image>();
    }

    static Button& MakeButton(core::Transform& parent, const std::string& name, glm::vec2 center,
                              glm::vec2 size = {100.0f, 40.0f}) {
        auto& object = MakeRect(parent, name, center, size);
        object.AddComponent<Image>();
        return object.AddComponent<Button>();
    }

    // Converts a canvas-centre-relative point to a screen point (the canvas covers the 540 x 960 screen).
    static glm::vec2 Screen(glm::vec2 fromCenter) { return glm::vec2{270.0f, 480.0f} + fromCenter; }

    void Push(const SDL_Event& event) { input_.state().HandleEvent(event); }

    // SDL counts y from the top, so the height is subtracted: a point at y 900 is sent as 60. The
    // casts drop any fraction.
    void MouseMove(glm::vec2 screen) {
        SDL_Event e{};
        e.type = SDL_MOUSEMOTION;
        e.motion.x = static_cast<int>(screen.x);
        e.motion.y = static_cast<int>(kScreenHeight - screen.y);
        Push(e);
    }
    // The motion event goes first, so the pointer is already at this point when the button
    // changes.
    void MouseButton(glm::vec2 screen, bool down, int button = SDL_BUTTON_LEFT) {
        MouseMove(screen);
        SDL_Event e{};
        e.type = down ? SDL_MOUSEBUTTONDOWN : SDL_MOUSEBUTTONUP;
        e.button.button = static_cast<Uint8>(button);
        e.button.state = down ? SDL_PRESSED : SDL_RELEASED;
        e.button.x = static_cast<int>(screen.x);
        e.button.y = static_cast<int>(kScreenHeight - screen.y);
        e.button.clicks = 1;
        Push(e);
    }
    // SDL reports touches as fractions of the window, unlike mouse pixels: screen point (270, 720)
    // becomes x 0.5 and y 0.25. `type` is one of SDL's finger event types.
    void Finger(std::int64_t finger, Uint32 type, glm::vec2 screen) {
        SDL_Event e{};
        e.type = type;
        e.tfinger.touchId = 77;
        e.tfinger.fingerId = finger;
        e.tfinger.x = screen.x / 540.0f;
        e.tfinger.y = (kScreenHeight - screen.y) / kScreenHeight;
        Push(e);
    }
    void Key(SDL_Keycode key, bool down, Uint16 mod = KMOD_NONE) {
        SDL_Event e{};
        e.type = down ? SDL_KEYDOWN : SDL_KEYUP;
        e.key.state = down ? SDL_PRESSED : SDL_RELEASED;
        e.key.keysym.sym = key;
        e.key.keysym.mod = mod;
        Push(e);
    }
    // The frame between press and release lets the engine see them separately; the last frame
    // handles the release before the caller checks anything.
    void Tap(SDL_Keycode key) {
        Key(key, true);
        Step();
        Key(key, false);
        Step();
    }
    // Press and release fall in different frames here too, both at the same point, so there is no
    // drag between them.
    void Click(glm::vec2 screen) {
        MouseButton(screen, true);
        Step();
        MouseButton(screen, false);
        Step();
    }

    void Step(int frames = 1) {
        for (int i = 0; i < frames; ++i) {
            engine_.Step();
        }
    }

    // Declared before `input_`, which is built from it; members are destroyed in reverse, so the
    // engine also outlives the input module.
    core::Engine engine_;
    input::InputModule input_;
    EventSystem* eventSystem_ = nullptr;
};

}  // namespace engine::ui::testing
