#pragma once

#include <engine/core/Callbacks.h>
#include <engine/core/Engine.h>
#include <engine/input/InputModule.h>

#include <SDL2/SDL_events.h>

#include <functional>
#include <vector>

namespace engine::input {

// Drains SDL's event queue once per frame, in the Input stage before the input module begins the frame:
// every event goes to the listeners (the window: resize, close) and then to the frame's input state.
// Windowed runs only; headless runs have no SDL video and feed input from scripts.
class SdlEventPump {
  public:
    static constexpr int kHookOrder = InputModule::kHookOrder - 10;

    SdlEventPump(core::Engine& engine, InputModule& input);
    ~SdlEventPump();
    SdlEventPump(const SdlEventPump&) = delete;
    SdlEventPump& operator=(const SdlEventPump&) = delete;

    // `listener` sees each event before input does; a listener that throws is logged and skipped.
    void AddListener(std::function<void(const SDL_Event&)> listener);

    // Drains the queue now (the frame hook calls it).
    void Pump();

    // Starts SDL's game-controller subsystem, whose device scan would delay the first frame: pads already
    // plugged in then arrive as added events at the next pump, like pads plugged in later. The pump stops
    // the subsystem when destroyed. Calling it again does nothing.
    void StartGameControllers();

  private:
    core::Engine& engine_;
    InputModule& input_;
    core::HookId hook_;
    std::vector<std::function<void(const SDL_Event&)>> listeners_;
    bool controllersStarted_ = false;
};

}  // namespace engine::input
