#pragma once

#include <engine/input/InputScript.h>
#include <engine/input/InputState.h>

#include <cstdint>
#include <optional>
#include <vector>

namespace engine::input {

// Plays an InputScript into an InputState as the SDL events a player's hands would make, so a script drives
// a headless and a windowed run the same way. Call Feed once per frame before InputState::BeginFrame.
class InputScriptPlayer {
  public:
    explicit InputScriptPlayer(InputScript script);

    // Injects what is due in frame `frame` (Time::frameCount()) at `time` seconds (unscaled time since
    // start): commands whose frame or time has come (late ones at once), in file order, then the follow-up
    // steps of earlier multi-frame commands (click, tap, swipe).
    void Feed(InputState& state, std::int64_t frame, double time);
    // True once every command ran and every follow-up step was injected.
    bool finished() const;

  private:
    // One SDL-level step, `frame` is when it is injected.
    struct Step {
        std::int64_t frame;
        std::uint64_t order;
        enum class Kind {
            MouseMove,
            MouseDown,
            MouseUp,
            KeyDown,
            KeyUp,
            Wheel,
            Finger,
            PadButton,
            PadAxis,
            PadRemove
        };
        Kind kind;
        glm::vec2 vec{0.0f};
        std::int32_t code = 0;
        int id = 0;
        std::uint32_t fingerType = 0;
        float value = 0.0f;
        bool down = false;
    };

    void Expand(const ScriptCommand& command, const InputState& state, std::int64_t frame);
    void Schedule(Step step);
    void Inject(InputState& state, const Step& step);

    std::vector<ScriptCommand> commands_;
    std::vector<bool> done_;
    std::size_t remaining_;
    std::vector<Step> steps_;
    std::uint64_t nextOrder_ = 0;
    // Where this script last put the mouse; queued events are not visible in the state until BeginFrame.
    std::optional<glm::vec2> mouse_;
    bool mouseHeld_ = false;
};

}  // namespace engine::input
