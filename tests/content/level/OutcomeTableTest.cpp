/*
 * Rides whole levels with a fixed seed and a scripted player, and compares how each ride ends with
 * a recorded result. Tables() holds the rows grouped by level. The parameterized suite runs one
 * test per level and passes each row to Ride, which builds its own LevelScene, feeds presses and
 * swipes frame by frame until a window opens, and returns an Outcome. A separate test rides one
 * script twice in the same process, holding extra heap blocks during the second ride, and compares
 * the two outcomes with each other instead of with the table.
 */
#include "LevelScene.h"

#include <gtest/gtest.h>

#include <cstddef>
#include <cstdint>
#include <memory>
#include <ostream>
#include <string>
#include <vector>

using namespace doorzone;
using doorzone::test::LevelScene;

namespace {

// A player's input: a press every `pressEvery` frames, and a swipe to the other lane every `swipeEvery`
// frames (0: never), from the start button on.
struct Script {
    // Must be above 0, because Ride takes a remainder by it; unlike swipeEvery it has no value for
    // never.
    int pressEvery;
    int swipeEvery;
};

// How a ride ended: the window asked for, the frame the rider stopped (crash or gate), the level's money
// and the gate's multiplier (0 for a crash).
struct Outcome {
    // Stays empty when no window opened before Ride gave up. The recorded rows all name a window,
    // so such a ride cannot match one.
    std::string window;
    std::int64_t stopFrame = 0;
    std::int32_t money = 0;
    std::int32_t multiplier = 0;
    // Compares all four fields exactly: a stop one frame later is already a different outcome.
    friend bool operator==(const Outcome&, const Outcome&) = default;
    // Uses the brace form of the rows in Tables(), for example {"Fail", 382, 20, 0}, so the actual
    // value in a failure message can be held directly against a row.
    friend std::ostream& operator<<(std::ostream& out, const Outcome& o) {
        return out << "{\"" << o.window << "\", " << o.stopFrame << ", " << o.money << ", " << o.multiplier
                   << "}";
    }
};

Outcome Ride(std::int32_t level, std::uint32_t seed, Script script) {
    LevelScene play(LevelScene::Ride(level, seed));
    play.Frames(10);
    play.Start();
    Outcome outcome;
    auto& world = play.World();
    bool right = false;
    // The bound ends a ride in which no window opens. A stop does not end the loop by itself:
    // frames and input go on until the window is there.
    for (int f = 0; f < 6000 && play.windows.empty(); ++f) {
        // The first press falls on f = 0, the first swipe at the end of its period and to the
        // right. With {5, 47} the swipes fall on f = 46 (right), 93 (left) and 140 (right); 140 is
        // also a multiple of 5, and there the press is given before the swipe.
        if (f % script.pressEvery == 0) {
            play.Press();
        }
        if (script.swipeEvery > 0 && f % script.swipeEvery == script.swipeEvery - 1) {
            right = !right;
            play.Swipe(right);
        }
        play.Frames();
        // 0 means not stopped yet, so only the first frame seen with a StopComponent is kept,
        // however long the window takes to follow.
        if (outcome.stopFrame == 0 && world.Has<StopComponent>(play.Player())) {
            outcome.stopFrame = LevelScene::Frame();
        }
    }
    if (!play.windows.empty()) {
        outcome.window = play.windows.front().name;
    }
    // Read after the loop, so this is the money held when the window opened, not when the rider
    // stopped.
    outcome.money = world.GetOrAdd<MoneyComponent>(play.Player()).Value;
    // Has is asked first so that a ride without a multiplier reports 0 and GetOrAdd does not put
    // an XComponent on the player.
    outcome.multiplier =
        world.Has<XComponent>(play.Player()) ? world.GetOrAdd<XComponent>(play.Player()).Value : 0;
    return outcome;
}

struct Row {
    std::uint32_t seed;
    Script script;
    Outcome expected;
};

struct LevelTable {
    std::int32_t level;  // stored level (the HUD shows one more)
    std::vector<Row> rows;
};

// GoogleTest finds this by argument-dependent lookup, so it has to stay in LevelTable's namespace;
// without it the parameter would be printed as raw bytes.
void PrintTo(const LevelTable& table, std::ostream* out) {
    *out << "level " << table.level;
}

// Recorded from the game as it rides now. Far objects are simulated more cheaply than near ones; a change
// there (or anywhere in the ride) that changes one of these outcomes changes the game.
const std::vector<LevelTable>& Tables() {
    // Rows are filled by position, so reordering the fields of Row, Script or Outcome changes
    // their meaning, and swapping money and multiplier would still compile. {2, {5, 47}, {"Fail",
    // 371, 30, 0}} reads: seed 2, press every 5, swipe every 47, failed, stopped at frame 371,
    // money 30, no multiplier.
    static const std::vector<LevelTable> tables = {
        {1,
         {
             {2, {6, 0}, {"Fail", 382, 20, 0}},
             {2, {8, 90}, {"Fail", 405, 20, 0}},
             {2, {5, 47}, {"Fail", 371, 30, 0}},
             {7, {6, 0}, {"Fail", 169, 10, 0}},
             {7, {8, 90}, {"Fail", 248, 20, 0}},
             {7, {5, 47}, {"GameWin", 509, 10, 20}},
             {11, {6, 0}, {"Fail", 338, 10, 0}},
             {11, {8, 90}, {"Fail", 226, 10, 0}},
             {11, {5, 47}, {"GameWin", 509, 10, 20}},
             {23, {6, 0}, {"Fail", 315, 10, 0}},
             {23, {8, 90}, {"Fail", 338, 10, 0}},
             {23, {5, 47}, {"GameWin", 509, 20, 20}},
         }},
        {5,
         {
             {2, {6, 0}, {"Fail", 304, 20, 0}},
             {2, {8, 90}, {"Fail", 226, 20, 0}},
             {2, {5, 47}, {"Fail", 125, 30, 0}},
             {7, {6, 0}, {"Fail", 281, 10, 0}},
             {7, {8, 90}, {"Fail", 260, 10, 0}},
             {7, {5, 47}, {"Fail", 226, 10, 0}},
             {11, {6, 0}, {"Fail", 281, 10, 0}},
             {11, {8, 90}, {"Fail", 304, 10, 0}},
             {11, {5, 47}, {"Fail", 136, 10, 0}},
             {23, {6, 0}, {"Fail", 452, 0, 0}},
             {23, {8, 90}, {"Fail", 517, 10, 0}},
             {23, {5, 47}, {"Fail", 125, 10, 0}},
         }},
        {20,
         {
             {2, {6, 0}, {"Fail", 180, 10, 0}},
             {2, {8, 90}, {"Fail", 260, 30, 0}},
             {2, {5, 47}, {"Fail", 146, 10, 0}},
             {7, {6, 0}, {"Fail", 214, 20, 0}},
             {7, {8, 90}, {"Fail", 517, 20, 0}},
             {7, {5, 47}, {"Fail", 573, 50, 0}},
             {11, {6, 0}, {"Fail", 224, 10, 0}},
             {11, {8, 90}, {"Fail", 248, 10, 0}},
             {11, {5, 47}, {"Fail", 226, 20, 0}},
             {23, {6, 0}, {"Fail", 146, 20, 0}},
             {23, {8, 90}, {"Fail", 165, 20, 0}},
             {23, {5, 47}, {"Fail", 270, 10, 0}},
         }},
        {100,
         {
             {2, {6, 0}, {"Fail", 146, 10, 0}},
             {2, {8, 90}, {"Fail", 165, 10, 0}},
             {2, {5, 47}, {"Fail", 472, 20, 0}},
             {7, {6, 0}, {"Fail", 326, 30, 0}},
             {7, {8, 90}, {"Fail", 214, 20, 0}},
             {7, {5, 47}, {"Fail", 125, 20, 0}},
             {11, {6, 0}, {"Fail", 146, 20, 0}},
             {11, {8, 90}, {"Fail", 165, 20, 0}},
             {11, {5, 47}, {"Fail", 226, 10, 0}},
             {23, {6, 0}, {"Fail", 180, 40, 0}},
             {23, {8, 90}, {"Fail", 686, 60, 0}},
             {23, {5, 47}, {"Fail", 741, 70, 0}},
         }},
        {300,
         {
             {2, {6, 0}, {"Fail", 146, 30, 0}},
             {2, {8, 90}, {"Fail", 165, 30, 0}},
             {2, {5, 47}, {"Fail", 192, 40, 0}},
             {7, {6, 0}, {"Fail", 214, 10, 0}},
             {7, {8, 90}, {"Fail", 237, 10, 0}},
             {7, {5, 47}, {"Fail", 146, 10, 0}},
             {11, {6, 0}, {"Fail", 607, 40, 0}},
             {11, {8, 90}, {"Fail", 214, 10, 0}},
             {11, {5, 47}, {"Fail", 338, 20, 0}},
             {23, {6, 0}, {"Fail", 135, 20, 0}},
             {23, {8, 90}, {"Fail", 152, 20, 0}},
             {23, {5, 47}, {"Fail", 237, 30, 0}},
         }},
    };
    return tables;
}

class OutcomeTable : public testing::TestWithParam<LevelTable> {};

TEST_P(OutcomeTable, SeededScriptedRidesEndAsRecorded) {
    const LevelTable& table = GetParam();
    for (const Row& row : table.rows) {
        // EXPECT rather than ASSERT, so one changed row does not hide the rest of its level.
        EXPECT_EQ(Ride(table.level, row.seed, row.script), row.expected)
            << "seed " << row.seed << ", press every " << row.script.pressEvery << ", swipe every "
            << row.script.swipeEvery;
    }
}

// A replay must not depend on where the game is installed: a longer path or data folder moves every later
// allocation, so anything ordered or hashed by address would change the ride.
TEST(RideOutcome, SameWhereverTheHeapPutsThings) {
    const Script script{6, 0};
    const Outcome first = Ride(300, 11, script);
    std::vector<std::unique_ptr<char[]>> padding;
    // Block sizes grow by about half each time (8, 20, 38, 65, 105, ...) to touch many allocation
    // sizes. The vector keeps the blocks until the test ends, so the second ride cannot be given
    // their memory.
    for (std::size_t size = 8; size < 100000; size = size * 3 / 2 + 8) {
        padding.push_back(std::make_unique<char[]>(size));
    }
    EXPECT_EQ(Ride(300, 11, script), first);
}

INSTANTIATE_TEST_SUITE_P(Levels, OutcomeTable, testing::ValuesIn(Tables()),
                         [](const testing::TestParamInfo<LevelTable>& param) {
                             // The level becomes part of the test name, and names must be unique
                             // within the suite, so each level may have only one LevelTable.
                             return "Level" + std::to_string(param.param.level);
                         });

}  // namespace
