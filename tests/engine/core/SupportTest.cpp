/*
 * Tests three helpers apart from the frame loop: random draws, reading files below a root folder,
 * and callback lists that may change while they are being called. The random tests keep an Engine
 * alive while they draw. The file tests work on a temporary folder tree, and LogCapture shows that
 * a refused path or a failing listener is reported and not passed over in silence.
 */
#include <engine/core/Callbacks.h>
#include <engine/core/Engine.h>
#include <engine/core/Log.h>
#include <engine/core/Random.h>
#include <engine/core/Resources.h>

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <climits>
#include <fstream>
#include <set>

#include <test_support/TempFolder.h>

namespace engine::core {
namespace {

// The first bound can be drawn and the second cannot, in either direction: Range(3, 0) gives 1, 2
// or 3. Equal bounds return that value. With at most three values to hit, 500 draws leave
// practically no chance of missing one.
TEST(Random, IntegerRangesExcludeTheUpperBound) {
    Engine engine;
    struct Row {
        int lo;
        int hi;
        std::set<int> allowed;
    };
    const Row rows[] = {
        {5, 5, {5}}, {0, 1, {0}}, {0, 3, {0, 1, 2}}, {3, 0, {1, 2, 3}}, {-2, 0, {-2, -1}},
    };
    for (const auto& row : rows) {
        SCOPED_TRACE(::testing::Message() << row.lo << ".." << row.hi);
        std::set<int> seen;
        for (int i = 0; i < 500; ++i) {
            seen.insert(Random::Range(row.lo, row.hi));
        }
        EXPECT_EQ(seen, row.allowed);
    }
    // The width of this range does not fit in an int, so a span computed as hi - lo in int would
    // overflow.
    const int extreme = Random::Range(INT_MIN, INT_MAX);
    EXPECT_LT(extreme, INT_MAX);
    EXPECT_EQ(Random::Range(INT_MAX, INT_MAX), INT_MAX);
}

// Unlike the integer form, both ends are allowed here, and swapped bounds cover the same interval.
TEST(Random, FloatDrawsStayInsideBothEnds) {
    Engine engine;
    EXPECT_FLOAT_EQ(Random::Range(1.5f, 1.5f), 1.5f);
    for (int i = 0; i < 1000; ++i) {
        const float v = Random::value();
        ASSERT_GE(v, 0.0f);
        ASSERT_LE(v, 1.0f);
        const float r = Random::Range(-20.0f, -10.0f);
        ASSERT_GE(r, -20.0f);
        ASSERT_LE(r, -10.0f);
        const float reversed = Random::Range(2.0f, 1.0f);
        ASSERT_GE(reversed, 1.0f);
        ASSERT_LE(reversed, 2.0f);
    }
}

// One engine is seeded by its config, the other by a call after it is built. Each draw mixes an
// integer and a float, so both kinds have to repeat, and exactly. The first engine sits in a block
// because it must be gone before the second is made.
TEST(Random, SameSeedSameSequenceAcrossEngines) {
    auto draw = [] {
        std::vector<float> values;
        for (int i = 0; i < 5; ++i) {
            values.push_back(static_cast<float>(Random::Range(0, 1000)) + Random::value());
        }
        return values;
    };
    std::vector<float> first;
    {
        EngineConfig config;
        config.seed = 42;
        Engine engine(config);
        first = draw();
    }
    Engine engine;
    Random::Seed(42);
    EXPECT_EQ(draw(), first);
}

class ResourcesTest : public ::testing::Test {
  protected:
    // The root is a folder inside the temporary one, so that a file can lie just outside it.
    void SetUp() override {
        // Comes first, because opening an output file does not create its folders.
        std::filesystem::create_directories(root_ / "sounds");
        std::ofstream(root_ / "sounds" / "bell.txt") << "ding";
        // This file really exists, so a failed read of it shows that the path was refused and not
        // merely missing.
        std::ofstream(root_.parent_path() / "outside.txt") << "secret";
    }

    doorzone::test::TempFolder temp_;
    // Built from temp_, so it must stay declared after it.
    std::filesystem::path root_ = temp_.path() / "root";
};

TEST_F(ResourcesTest, ReadsFilesUnderTheRootOnly) {
    Resources resources(root_);
    EXPECT_EQ(resources.ReadText("sounds/bell.txt"), "ding");
    EXPECT_EQ(resources.ReadBytes("sounds/./bell.txt")->size(), 4u);
    EXPECT_TRUE(resources.Exists("sounds/bell.txt"));
    EXPECT_FALSE(resources.Exists("sounds"));

    LogCapture log;
    EXPECT_EQ(resources.ReadText("sounds/missing.txt"), std::nullopt);
    EXPECT_TRUE(log.Contains("missing.txt", spdlog::level::err));
    // A climb may be hidden behind a real folder: "sounds/../../outside.txt" goes down one level
    // and up two, ending one above the root. A "." segment, as read above, stays inside and is
    // accepted.
    for (const char* unsafe : {"../outside.txt", "sounds/../../outside.txt", "/etc/passwd", ""}) {
        SCOPED_TRACE(unsafe);
        // Emptied on each round, so that the error found below belongs to this path.
        log.Clear();
        EXPECT_EQ(resources.ReadText(unsafe), std::nullopt);
        EXPECT_FALSE(resources.Exists(unsafe));
        EXPECT_TRUE(log.Contains("Refused", spdlog::level::err));
    }
}

TEST(ResourcesDefault, RootSitsNextToTheExecutable) {
    EXPECT_EQ(Resources::DefaultRoot().filename(), "data");
    EXPECT_TRUE(std::filesystem::exists(Resources::DefaultRoot().parent_path()));
}

// Only the presence of the share folder decides; the executable named here is never created.
// Without that folder the answer is "data" beside the executable, and once it exists the share
// folder wins.
TEST_F(ResourcesTest, AnInstalledTreeReadsItsShareFolderWhereverItWasMoved) {
    const std::filesystem::path prefix = root_ / "moved" / "prefix";
    std::filesystem::create_directories(prefix / "bin");
    EXPECT_EQ(Resources::RootBeside(prefix / "bin/doorzone"), prefix / "bin/data");
    std::filesystem::create_directories(prefix / "share/doorzone");
    EXPECT_EQ(Resources::RootBeside(prefix / "bin/doorzone"), prefix / "share/doorzone");
}

// In the first Invoke the first listener removes a later one, which is then skipped, and adds one
// that is not called until another Invoke. The throwing listener is logged under the list's name,
// and "last" is still reached.
TEST(Callbacks, ChangesDuringInvokeAreSafeAndFailuresAreContained) {
    LogCapture log;
    Callbacks<int> callbacks("test callbacks");
    std::vector<std::string> calls;
    CallbackId second = 0;
    callbacks.Add([&](int v) {
        calls.push_back("first " + std::to_string(v));
        callbacks.Remove(second);
        callbacks.Add([&](int w) { calls.push_back("added " + std::to_string(w)); });
    });
    callbacks.Add([](int) { throw std::runtime_error("listener broke"); });
    second = callbacks.Add([&](int) { calls.push_back("second"); });
    callbacks.Add([&](int v) { calls.push_back("last " + std::to_string(v)); });

    callbacks.Invoke(1);
    EXPECT_THAT(calls, ::testing::ElementsAre("first 1", "last 1"));
    EXPECT_TRUE(log.Contains("listener broke", spdlog::level::err));
    EXPECT_TRUE(log.Contains("test callbacks"));
    // Four were added, one removed and one added during the call: 4 - 1 + 1.
    EXPECT_EQ(callbacks.size(), 4u);
    EXPECT_FALSE(callbacks.Remove(second));
}

}  // namespace
}  // namespace engine::core
