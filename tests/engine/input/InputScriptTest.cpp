/*
 * Follows scripted input from its text form to the state a game reads. The parsing tests check the
 * commands and the exact faults reported for bad text or files. The player tests then feed parsed
 * scripts into an InputState, where each frame takes Feed() first and BeginFrame() second before
 * anything is read. Trace() wraps that loop and turns the visible state into text, so a whole run
 * can be compared at once.
 */
#include <engine/input/InputScript.h>
#include <engine/input/InputScriptPlayer.h>

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <unistd.h>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include <test_support/TempFolder.h>

namespace engine::input {
namespace {

using ::testing::HasSubstr;

TEST(InputScript, ParsesEveryActionWithCommentsAndBlankLines) {
    const auto script = InputScript::Parse(R"(# a run
frame 30 press 270 700
FRAME 31 release   # trailing comment

time 1.5 swipe right
time 2 swipe up 100 200 300
frame 10 key Escape down
frame 11 key space
frame 12 scroll 0 -1
frame 13 touch 3 move 1.5 2.5
frame 14 pad 1 button start tap
frame 15 pad 0 axis lefty -0.5
frame 16 pad 0 disconnect
frame 17 click 5 6
frame 18 move 7 8
)");
    const auto& c = script.commands();
    // Stops the test on a wrong count, since the checks below index into the list.
    ASSERT_EQ(c.size(), 13u);
    // Comment and blank lines yield no command but still count as lines. Commands keep their file
    // order, so the one for frame 30 stays ahead of the one for frame 10.
    EXPECT_EQ(c[0].line, 2);
    EXPECT_EQ(c[0].frame, 30);
    // std::get throws if the command holds another kind of action, so these lines check the kind
    // as well as the value.
    EXPECT_EQ(std::get<ScriptPress>(c[0].action).position, glm::vec2(270, 700));
    EXPECT_FALSE(std::get<ScriptRelease>(c[1].action).position.has_value());
    EXPECT_EQ(c[2].time, 1.5);
    // A command is placed either by frame or by time, and the other field stays empty.
    EXPECT_FALSE(c[2].frame.has_value());
    EXPECT_EQ(std::get<ScriptSwipe>(c[2].action).direction, SwipeDirection::Right);
    EXPECT_FALSE(std::get<ScriptSwipe>(c[2].action).start.has_value());
    const auto& up = std::get<ScriptSwipe>(c[3].action);
    EXPECT_EQ(up.start, glm::vec2(100, 200));
    EXPECT_EQ(up.distance, 300.0f);
    EXPECT_EQ(std::get<ScriptKey>(c[4].action).key, Key::Escape);
    EXPECT_EQ(std::get<ScriptKey>(c[4].action).edge, Edge::Down);
    // A key line that names no edge means a tap.
    EXPECT_EQ(std::get<ScriptKey>(c[5].action).edge, Edge::Tap);
    EXPECT_EQ(std::get<ScriptScroll>(c[6].action).delta, glm::vec2(0, -1));
    EXPECT_EQ(std::get<ScriptTouch>(c[7].action).kind, ScriptTouch::Kind::Move);
    EXPECT_EQ(std::get<ScriptPadButton>(c[8].action).button, GamepadButton::Start);
    EXPECT_EQ(std::get<ScriptPadAxis>(c[9].action).value, -0.5f);
    EXPECT_EQ(std::get<ScriptPadDisconnect>(c[10].action).pad, 0);
}

TEST(InputScript, FaultsNameTheLineAndWhatWasExpected) {
    const std::vector<std::pair<std::string, std::string>> rows{
        {"press 1 2", "s:1: expected 'frame' or 'time' at the start of the line, got 'press'"},
        {"\n\nframe x press 1 2", "s:3: expected a frame number (a whole number, 0 or more), got 'x'"},
        {"frame -1 press 1 2", "s:1: expected a frame number (a whole number, 0 or more), got '-1'"},
        {"time -0.5 release", "s:1: expected a time in seconds (0 or more), got '-0.5'"},
        {"frame 1",
         "s:1: expected an action (press, release, move, click, swipe, key, scroll, touch, pad), "
         "got end of line"},
        {"frame 1 jump", "got 'jump'"},
        {"frame 1 press 10", "s:1: expected x and y pixel positions after 'press', got end of line"},
        {"frame 1 press 10 20 30", "s:1: expected end of line, got '30'"},
        {"frame 1 swipe sideways", "expected left, right, up or down after 'swipe', got 'sideways'"},
        {"frame 1 swipe left 1 2 0", "expected a swipe distance in pixels (more than 0), got '0'"},
        {"frame 1 key Hyper", "expected a key name after 'key' (Escape, Space, Left, A, ...), got 'Hyper'"},
        {"frame 1 key A sideways", "expected down, up or tap, got 'sideways'"},
        {"frame 1 touch 1 hover 1 2", "expected down, move or up after 'touch 1', got 'hover'"},
        {"frame 1 pad 0 button Z", "got 'Z'"},
        {"frame 1 pad 99 disconnect", "expected a game controller number from 0 to 15, got '99'"},
        {"frame 1 pad 0 axis leftx nan", "expected an axis value from -1 to 1, got 'nan'"},
        {"frame 1 release\r\nframe 2 release 1", "s:2: expected x and y pixel positions after 'release'"},
        {"frame 1 key A\nframe 2 key A #" + std::string(5000, '-'),
         "s:2: expected a line of at most 4096 characters, got 5015"},
    };
    for (const auto& [text, message] : rows) {
        try {
            InputScript::Parse(text, "s");
            // Records the failure without throwing, so the remaining rows are still tried.
            ADD_FAILURE() << "no error for: " << text;
        } catch (const InputScriptError& e) {
            EXPECT_THAT(e.what(), HasSubstr(message)) << text;
        }
    }
}

TEST(InputScript, LoadFileReadsAFileAndReportsOneItCannotRead) {
    const doorzone::test::TempFolder folder;
    const std::filesystem::path dir = folder.path();
    const auto path = dir / "run.txt";
    // The temporary stream closes at the end of the statement, so the text is on disk before
    // LoadFile reads it.
    std::ofstream(path) << "frame 1 key Space\nframe 2 oops\n";
    try {
        InputScript::LoadFile(path);
        ADD_FAILURE() << "no error";
    } catch (const InputScriptError& e) {
        EXPECT_EQ(e.line(), 2);
        EXPECT_THAT(e.what(), HasSubstr(path.string() + ":2:"));
    }
    std::ofstream(path) << "frame 1 key Space\n";
    EXPECT_EQ(InputScript::LoadFile(path).commands().size(), 1u);
    try {
        InputScript::LoadFile(dir / "missing.txt");
        ADD_FAILURE() << "no error";
    } catch (const InputScriptError& e) {
        EXPECT_EQ(e.line(), 0);
        EXPECT_THAT(e.what(), HasSubstr("missing.txt"));
    }
    // Endless or huge input is refused at the size bound instead of being read until memory runs out.
    std::ofstream(path) << std::string(InputScript::kMaxFileBytes + 1, '\n');
    // The first file is one byte over the bound and holds only blank lines, so nothing but its
    // size can be refused. The device never ends and reports no useful size, so the bound has to
    // hold while reading.
    for (const std::filesystem::path& big : {path, std::filesystem::path("/dev/zero")}) {
        try {
            InputScript::LoadFile(big);
            ADD_FAILURE() << "no error for " << big;
        } catch (const InputScriptError& e) {
            EXPECT_EQ(e.line(), 0);
            EXPECT_THAT(e.what(), HasSubstr("is larger than 8 MiB"));
        }
    }
}

// Plays `text` for `frames` frames of `dt` seconds and writes one line of visible state per frame.
std::string Trace(const std::string& text, int frames, double dt = 1.0 / 60.0) {
    InputState state;
    InputScriptPlayer player(InputScript::Parse(text));
    std::ostringstream out;
    for (int f = 1; f <= frames; ++f) {
        // Frame numbers start at 1 and the clock is at f * dt, so the first frame is already one
        // dt in. Feeding before BeginFrame makes the input visible in the same frame.
        player.Feed(state, f, f * dt);
        state.BeginFrame();
        out << f << ":";
        for (const auto& t : state.touches()) {
            // Written as finger/phase@position, then 'd' and the movement since the last frame. In
            // the expected texts phase 0 is a touch beginning, 1 moving, 2 resting and 3 ending.
            out << " t" << t.fingerId << "/" << static_cast<int>(t.phase) << "@" << t.position.x << ","
                << t.position.y << "d" << t.deltaPosition.x << "," << t.deltaPosition.y;
        }
        if (state.GetMouseButtonDown(0)) {
            out << " down";
        }
        if (state.GetMouseButtonUp(0)) {
            out << " up";
        }
        // Only these two keys are traced; a script using another key would leave no mark in the
        // output.
        for (Key k : {Key::Space, Key::Escape}) {
            if (state.GetKeyDown(k)) {
                out << " " << KeyName(k) << "-down";
            }
            if (state.GetKeyUp(k)) {
                out << " " << KeyName(k) << "-up";
            }
        }
        // The count is tested first, so a pad is asked for only when one is connected.
        if (state.gamepadCount() > 0 && state.GetGamepad(0).GetButtonDown(GamepadButton::A)) {
            out << " A-down";
        }
        if (state.gamepadCount() > 0 && state.GetGamepad(0).GetButtonUp(GamepadButton::A)) {
            out << " A-up";
        }
        out << "\n";
    }
    return out.str();
}

// The move gives a delta of 120 - 100 = 20 and 190 - 200 = -10. Frame 4 has no command, yet the
// touch stays, at rest. The release names no position and so ends the touch where it last was.
TEST(InputScriptPlayer, PressMoveReleaseBecomeOneTouch) {
    EXPECT_EQ(Trace("frame 2 press 100 200\nframe 3 move 120 190\nframe 5 release\n", 6),
              "1:\n"
              "2: t0/0@100,200d0,0 down\n"
              "3: t0/1@120,190d20,-10\n"
              "4: t0/2@120,190d0,0\n"
              "5: t0/3@120,190d0,0 up\n"
              "6:\n");
}

// A swipe without start or distance begins at 270,480 here and covers 240 pixels in four moves of
// 60 over frames 2 to 5, then lifts in frame 6. Clicks and taps go down in their own frame and up
// in the next, which is why the pad button of frame 9 needs frame 10 to finish.
TEST(InputScriptPlayer, SwipeClickAndTapsSpreadOverFrames) {
    EXPECT_EQ(
        Trace("frame 1 swipe right\nframe 8 click 10 10\nframe 8 key space\nframe 9 pad 0 button a\n", 10),
        "1: t0/0@270,480d0,0 down\n"
        "2: t0/1@330,480d60,0\n"
        "3: t0/1@390,480d60,0\n"
        "4: t0/1@450,480d60,0\n"
        "5: t0/1@510,480d60,0\n"
        "6: t0/3@510,480d0,0 up\n"
        "7:\n"
        "8: t0/0@10,10d0,0 down Space-down\n"
        "9: t0/3@10,10d0,0 up Space-up A-down\n"
        "10: A-up\n");
}

// With steps of 0.25 s, 0.6 s falls between frame 2 (0.5 s) and frame 3 (0.75 s), so the key goes
// up in frame 3.
TEST(InputScriptPlayer, TimeCommandsFireInTheFirstFrameAtOrPastTheirTimeAndLateOnesAtOnce) {
    // dt 0.25: frame 2 is at 0.5 s. Frame 0 is before the first frame, so it fires in frame 1.
    EXPECT_EQ(Trace("time 0.5 key escape down\nframe 0 key space down\ntime 0.6 key escape up\n", 3, 0.25),
              "1: Space-down\n"
              "2: Escape-down\n"
              "3: Escape-up\n");
    InputState state;
    InputScriptPlayer player(InputScript::Parse("frame 3 key space\nframe 1 key escape\n"));
    EXPECT_FALSE(player.finished());
    player.Feed(state, 5, 0.0);  // both late: file order
    state.BeginFrame();
    EXPECT_TRUE(state.GetKeyDown(Key::Space));
    EXPECT_TRUE(state.GetKeyDown(Key::Escape));
    // Reading the last command is not enough: a tap stays pending until its key-up has been fed in
    // the following frame.
    EXPECT_FALSE(player.finished());  // the key-ups are still to come
    player.Feed(state, 6, 0.0);
    state.BeginFrame();
    EXPECT_TRUE(state.GetKeyUp(Key::Space));
    EXPECT_TRUE(player.finished());
}

TEST(InputScriptPlayer, TouchScreenFingersAndPadsReachTheState) {
    InputState state;
    InputScriptPlayer player(InputScript::Parse(
        "frame 1 touch 5 down 100 100\nframe 1 pad 2 axis leftx 0.5\nframe 2 touch 5 up 110 100\n"
        "frame 3 pad 2 disconnect\n"));
    player.Feed(state, 1, 0.0);
    state.BeginFrame();
    ASSERT_EQ(state.touchCount(), 1);
    EXPECT_NEAR(state.GetTouch(0).position.x, 100.0f, 1e-3f);
    EXPECT_NEAR(state.GetTouch(0).position.y, 100.0f, 1e-3f);
    // A finger from a touch command does not hold the mouse button, whereas a scripted press also
    // shows up as a mouse press in the traces above.
    EXPECT_FALSE(state.GetMouseButton(0));
    // Looked up by the id derived from the script's pad number, because pad 2 is the only one
    // connected and its place in the list differs from its number. The axis command alone was
    // enough to connect it.
    const Gamepad* pad = state.FindGamepad(InputScript::PadId(2));
    ASSERT_NE(pad, nullptr);
    EXPECT_NEAR(pad->GetAxis(GamepadAxis::LeftX), 0.5f, 1e-4f);
    player.Feed(state, 2, 0.0);
    state.BeginFrame();
    // An ended touch is still listed in the frame in which it ends.
    EXPECT_EQ(state.GetTouch(0).phase, TouchPhase::Ended);
    player.Feed(state, 3, 0.0);
    state.BeginFrame();
    EXPECT_EQ(state.gamepadCount(), 0);
}

}  // namespace
}  // namespace engine::input
