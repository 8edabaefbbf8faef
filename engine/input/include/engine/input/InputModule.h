#pragma once

#include <engine/input/InputScriptPlayer.h>
#include <engine/input/InputState.h>

#include <engine/core/Engine.h>

#include <memory>

namespace engine::input {

// Plugs input into an engine: owns the frame's InputState, makes it Input's current state, and in every
// Input stage feeds the script (if any) and then begins the frame's input. The window layer pumps SDL
// events into state().HandleEvent from an Input hook ordered before kHookOrder, so they count this frame.
class InputModule {
  public:
    static constexpr int kHookOrder = 100;

    explicit InputModule(core::Engine& engine);
    ~InputModule();
    InputModule(const InputModule&) = delete;
    InputModule& operator=(const InputModule&) = delete;

    InputState& state() { return state_; }
    // Plays `script` from the next frame on, replacing any earlier one.
    void SetScript(InputScript script);
    // The script being played, or null.
    const InputScriptPlayer* scriptPlayer() const { return player_.get(); }

  private:
    void OnInputStage();

    core::Engine& engine_;
    core::HookId hook_;
    InputState state_;
    std::unique_ptr<InputScriptPlayer> player_;
};

}  // namespace engine::input
