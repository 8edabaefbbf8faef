/*
 * Runs scripted input through a whole engine and reads it back through the static Input functions,
 * the way behaviours do. The script goes to the module, the engine steps its frames, and an Update
 * hook writes what is visible to a text that can be compared. The second test covers Input once
 * its module is gone.
 */
#include <engine/input/Input.h>
#include <engine/input/InputModule.h>

#include <engine/core/Engine.h>

#include <gtest/gtest.h>

#include <sstream>
#include <string>

namespace engine::input {
namespace {

// Runs a headless engine for `frames` frames with `script` and records what behaviours see in Update.
std::string RunHeadless(const std::string& script, int frames) {
    core::Engine engine;
    InputModule module(engine);
    module.SetScript(InputScript::Parse(script));
    std::ostringstream seen;
    // Captures the local stream by reference, which holds because Run finishes before this
    // function returns.
    engine.AddFrameHook(core::FrameStage::Update, [&seen] {
        seen << core::Time::frameCount() << ":" << Input::touchCount();
        if (Input::touchCount() > 0) {
            const Touch& t = Input::GetTouch(0);
            // The phase is written as a number: the expected text has 0 for the press, 2 for a
            // finger held still and 3 for the release.
            seen << "/" << static_cast<int>(t.phase) << "@" << t.position.x << "," << t.position.y;
        }
        seen << (Input::GetKeyDown(Key::Escape) ? " esc" : "") << "\n";
    });
    engine.Run(frames);
    return seen.str();
}

TEST(InputModule, AScriptDrivesTheFramesBehavioursSeeReproducibly) {
    // The timed release lands in frame 4, as it does with steps of 1/60 s: frame 3 is at 0.05 s,
    // frame 4 at about 0.067 s.
    const std::string script = "frame 2 press 10 20\nframe 3 key Escape\ntime 0.06 release 30 20\n";
    const std::string expected =
        "1:0\n"
        "2:1/0@10,20\n"
        "3:1/2@10,20 esc\n"
        "4:1/3@30,20\n"
        "5:0\n";
    EXPECT_EQ(RunHeadless(script, 5), expected);
    // A second run in the same process must match, so nothing may leak from the first engine.
    EXPECT_EQ(RunHeadless(script, 5), expected);
}

TEST(InputModule, WithoutAModuleInputReadsEmpty) {
    {
        core::Engine engine;
        InputModule module(engine);
        EXPECT_EQ(&Input::current(), &module.state());
    }
    SDL_Event key{};
    key.type = SDL_KEYDOWN;
    key.key.keysym.sym = SDLK_SPACE;
    Input::HandleEvent(key);  // no state: dropped, the empty state stays empty
    // Applies anything still queued; without this call a wrongly kept key event could go
    // unnoticed.
    Input::current().BeginFrame();
    EXPECT_EQ(Input::touchCount(), 0);
    EXPECT_FALSE(Input::GetMouseButton(0));
    EXPECT_FALSE(Input::GetKey(Key::Space));
}

}  // namespace
}  // namespace engine::input
