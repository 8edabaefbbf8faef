/*
 * Ties the input state to the engine: construction registers the hook and publishes the state,
 * destruction undoes both.
 */
#include <engine/input/Input.h>
#include <engine/input/InputModule.h>

namespace engine::input {

InputModule::InputModule(core::Engine& engine)
    : engine_(engine),
      hook_(engine.AddFrameHook(
          core::FrameStage::Input, [this] { OnInputStage(); }, kHookOrder)) {
    Input::SetCurrent(&state_);
}

InputModule::~InputModule() {
    engine_.RemoveFrameHook(hook_);
    // Another module may have published its own state since; clearing unconditionally would cut
    // that one off.
    if (&Input::current() == &state_) {
        Input::SetCurrent(nullptr);
    }
}

void InputModule::SetScript(InputScript script) {
    player_ = std::make_unique<InputScriptPlayer>(std::move(script));
}

void InputModule::OnInputStage() {
    if (player_) {
        const auto& clock = engine_.clock();
        player_->Feed(state_, clock.frameCount, clock.unscaledTime);
    }
    state_.BeginFrame();
}

}  // namespace engine::input
