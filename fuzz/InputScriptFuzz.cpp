// Input scripts (--script). Contract: no crash; a bad script is an InputScriptError naming its line; an
// accepted one plays through the input state to the end without a fault.
#include "FuzzSupport.h"

#include <engine/input/InputScript.h>
#include <engine/input/InputScriptPlayer.h>
#include <engine/input/InputState.h>

#include <cstdint>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    using namespace engine::input;
    const std::string_view text = doorzone::fuzz::AsText(data, size);
    std::optional<InputScript> script;
    try {
        script = InputScript::Parse(text, "fuzz");
    } catch (const InputScriptError& e) {
        FUZZ_CHECK(e.line() >= 1);
        FUZZ_CHECK(
            std::string_view(e.what()).starts_with("fuzz:" + std::to_string(e.line()) + ": expected "));
        return 0;
    }
    for (const ScriptCommand& command : script->commands()) {
        FUZZ_CHECK(command.frame.has_value() != command.time.has_value());
    }
    InputState state;
    InputScriptPlayer player(*script);
    // A few ordinary frames, then some far later: every late command fires at once, and its follow-up
    // steps (a click's release, a swipe's moves) come in the frames after.
    constexpr std::int64_t kLate = std::int64_t{1} << 40;
    double time = 0.0;
    for (std::int64_t frame = 1; frame <= 8; ++frame, time += 1.0 / 60.0) {
        player.Feed(state, frame, time);
        state.BeginFrame();
    }
    for (std::int64_t frame = kLate; frame <= kLate + 8; ++frame) {
        player.Feed(state, frame, 1e300);
        state.BeginFrame();
    }
    bool allDue = true;
    for (const ScriptCommand& command : script->commands()) {
        allDue = allDue && (!command.frame || *command.frame <= kLate);
    }
    FUZZ_CHECK(player.finished() == allDue);
    return 0;
}
