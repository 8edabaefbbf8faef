/*
 * Drains SDL's event queue once per Input stage through a frame hook that lives as long as the
 * pump. Each event goes to the listeners in the order they were added, then to the input state.
 */
#include <engine/input/SdlEventPump.h>

#include <engine/core/Log.h>

#include <SDL2/SDL.h>

#include <exception>

namespace engine::input {

SdlEventPump::SdlEventPump(core::Engine& engine, InputModule& input)
    : engine_(engine),
      input_(input),
      hook_(engine.AddFrameHook(
          core::FrameStage::Input, [this] { Pump(); }, kHookOrder)) {}

SdlEventPump::~SdlEventPump() {
    // The hook's lambda captures this, so it must not outlive the pump.
    engine_.RemoveFrameHook(hook_);
    if (controllersStarted_) {
        SDL_QuitSubSystem(SDL_INIT_GAMECONTROLLER);
    }
}

void SdlEventPump::StartGameControllers() {
    if (controllersStarted_) {
        return;
    }
    // A failure leaves the flag false, so a later call tries again and the destructor skips the
    // matching quit.
    if (SDL_InitSubSystem(SDL_INIT_GAMECONTROLLER) != 0) {
        core::Log().warn("[SdlEventPump] Game controllers unavailable: {}", SDL_GetError());
        return;
    }
    controllersStarted_ = true;
    core::Log().info("[SdlEventPump] Game controllers started ({} connected)", SDL_NumJoysticks());
}

void SdlEventPump::AddListener(std::function<void(const SDL_Event&)> listener) {
    listeners_.push_back(std::move(listener));
}

void SdlEventPump::Pump() {
    SDL_Event event;
    while (SDL_PollEvent(&event) != 0) {
        for (const auto& listener : listeners_) {
            // Catching per listener lets the remaining listeners and the input state still receive
            // the event.
            try {
                listener(event);
            } catch (const std::exception& e) {
                core::Log().error("[SdlEventPump] Event listener failed: {}", e.what());
            }
        }
        input_.state().HandleEvent(event);
    }
}

}  // namespace engine::input
