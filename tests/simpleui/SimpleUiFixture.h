/*
 * Gives UI tests a running engine with an event system, a canvas and simulated mouse and keyboard
 * input. Tests build widgets around the canvas centre, feed SDL events into the input state and
 * then step the engine so that the UI reacts. Events alone are not enough: after MouseMove or
 * MouseButton a test has to call Step itself, while Click and Tap do so on their own.
 */
#pragma once

#include <gtest/gtest.h>

#include <SDL2/SDL_events.h>

#include <string>

#include <engine/core/Engine.h>
#include <engine/core/GameObject.h>
#include <engine/input/InputModule.h>
#include <engine/ui/Canvas.h>
#include <engine/ui/EventSystem.h>
#include <engine/ui/GraphicRaycaster.h>
#include <engine/ui/Image.h>
#include <engine/ui/RectTransform.h>

namespace SimpleUi::testing {

// A headless engine with input, an event system and a 540 x 960 canvas; positions are relative to the
// canvas centre (UI space, y up).
class SimpleUiFixture : public ::testing::Test {
  protected:
    SimpleUiFixture() : input_(engine_) {
        auto& system = engine::core::GameObject::Create("EventSystem");
        events_ = &system.AddComponent<engine::ui::EventSystem>();
        auto& canvasObject = engine::core::GameObject::Create("Canvas");
        canvasObject.AddComponent<engine::ui::RectTransform>();
        canvasObject.AddComponent<engine::ui::Canvas>();
        canvasObject.AddComponent<engine::ui::GraphicRaycaster>();
        canvas_ = &canvasObject.transform();
    }

    // A UI object centred at `center` with `size` and an image, under `parent` (the canvas by default).
    static engine::core::GameObject& MakeRect(engine::core::Transform& parent, const std::string& name,
                                              glm::vec2 center, glm::vec2 size = {100.0f, 40.0f}) {
        // The image gives the object a graphic that raycasts can hit. Without it the pointer would
        // pass through.
        auto& object = engine::core::GameObject::Create(name, &parent);
        auto& rect = object.AddComponent<engine::ui::RectTransform>();
        rect.SetSizeDelta(size);
        rect.SetAnchoredPosition(center);
        object.AddComponent<engine::ui::Image>();
        return object;
    }
    template <class T>
    T& MakeWidget(const std::string& name, glm::vec2 center, engine::core::Transform* parent = nullptr) {
        return MakeRect(parent != nullptr ? *parent : *canvas_, name, center).AddComponent<T>();
    }

    // SDL's top-left window coordinates for a canvas-centre-relative point.
    static glm::ivec2 Sdl(glm::vec2 fromCenter) {
        // Shifts the origin from the centre to the top left and flips y, since SDL counts
        // downwards: (100, 0) becomes (370, 480) and (0, 300) becomes (270, 180). Fractions are
        // cut off by the casts.
        return {static_cast<int>(270.0f + fromCenter.x), static_cast<int>(480.0f - fromCenter.y)};
    }
    void MouseMove(glm::vec2 at) {
        SDL_Event e{};
        e.type = SDL_MOUSEMOTION;
        e.motion.x = Sdl(at).x;
        e.motion.y = Sdl(at).y;
        input_.state().HandleEvent(e);
    }
    void MouseButton(glm::vec2 at, bool down) {
        // The pointer is moved first, so the button event happens where the pointer already is.
        MouseMove(at);
        SDL_Event e{};
        e.type = down ? SDL_MOUSEBUTTONDOWN : SDL_MOUSEBUTTONUP;
        e.button.button = SDL_BUTTON_LEFT;
        e.button.state = down ? SDL_PRESSED : SDL_RELEASED;
        e.button.x = Sdl(at).x;
        e.button.y = Sdl(at).y;
        e.button.clicks = 1;
        input_.state().HandleEvent(e);
    }
    void Click(glm::vec2 at) {
        // Press and release get a frame each, so the UI sees them as two separate changes.
        MouseButton(at, true);
        Step();
        MouseButton(at, false);
        Step();
    }
    void Tap(SDL_Keycode key) {
        // The same event is reused for the release, so the key code carries over and only the type
        // and state change.
        SDL_Event e{};
        e.type = SDL_KEYDOWN;
        e.key.state = SDL_PRESSED;
        e.key.keysym.sym = key;
        input_.state().HandleEvent(e);
        Step();
        e.type = SDL_KEYUP;
        e.key.state = SDL_RELEASED;
        input_.state().HandleEvent(e);
        Step();
    }
    void Step(int frames = 1) {
        for (int i = 0; i < frames; ++i) {
            engine_.Step();
        }
    }

    std::string SelectedName() const {
        // With nothing selected this gives "-", which tests can compare like any other name.
        auto* selected = events_->currentSelectedGameObject();
        return selected != nullptr ? selected->name() : "-";
    }

    // Must stay declared before input_, which is constructed from it. Members are destroyed in
    // reverse order, so the engine also outlives the input module.
    engine::core::Engine engine_;
    engine::input::InputModule input_;
    engine::ui::EventSystem* events_ = nullptr;
    engine::core::Transform* canvas_ = nullptr;
};

}  // namespace SimpleUi::testing
