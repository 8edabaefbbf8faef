#pragma once

#include <engine/core/Engine.h>
#include <engine/input/InputModule.h>
#include <engine/input/InputState.h>
#include <engine/render/Window.h>

#include <SDL.h>

// Header only, on the engine's core, input and renderer: only window tests include it.
namespace doorzone::test {

// Feeds SDL's events to the window and to the input state in every frame's Input stage, before the input
// module applies them, as the game's event pump does.
inline void PumpEventsInto(engine::core::Engine& engine, engine::render::Window& window,
                           engine::input::InputState& input) {
    engine.AddFrameHook(
        engine::core::FrameStage::Input,
        [&window, &input] {
            SDL_Event event;
            while (SDL_PollEvent(&event) != 0) {
                window.HandleEvent(event);
                input.HandleEvent(event);
            }
        },
        engine::input::InputModule::kHookOrder - 1);
}

}  // namespace doorzone::test
