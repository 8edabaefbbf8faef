#include <gtest/gtest.h>

#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <test_support/TempFolder.h>
#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <regex>
#include <sstream>
#include <string>
#include <thread>
#include <vector>

namespace {

int RunDoorzone(const std::string& args) {
    const std::string command = std::string(DOORZONE_EXECUTABLE) + " " + args + " >/dev/null 2>&1";
    const int status = std::system(command.c_str());
    return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
}

TEST(Executable, HeadlessRunEndsAtItsFrameBound) {
    EXPECT_EQ(RunDoorzone("--headless --frames 600"), 0);
}

TEST(Executable, BadOptionExitsWithTwo) {
    EXPECT_EQ(RunDoorzone("--frames nope"), 2);
    EXPECT_EQ(RunDoorzone("--headless --frames 5 --data-dir ''"), 2);
    EXPECT_EQ(RunDoorzone("--headless --frames 5 --script /dev/zero"), 2);
}

using doorzone::test::ReadFile;

// A fresh folder per test; the game's data folder is "<root>/data".
class FreshData : public ::testing::Test {
  protected:
    std::string DataDir() const { return (root_ / "data").string(); }
    doorzone::test::TempFolder temp_;
    std::filesystem::path root_ = temp_.path();
};

TEST_F(FreshData, BotWinsLevelsFromAFreshStartAndTheProgressIsStored) {
    const std::string log = (root_ / "run.log").string();
    const std::string command = std::string(DOORZONE_EXECUTABLE) +
                                " --headless --autoplay --seed 3 --frames 12000" + " --data-dir " +
                                DataDir() + " >" + log + " 2>&1";
    const int status = std::system(command.c_str());
    ASSERT_TRUE(WIFEXITED(status));
    EXPECT_EQ(WEXITSTATUS(status), 0);

    std::smatch found;
    const std::string text = ReadFile(log);
    ASSERT_TRUE(std::regex_search(text, found, std::regex(R"(won (\d+), failed (\d+), highest level (\d+))")))
        << text;
    EXPECT_GE(std::stoi(found[1]), 5) << found[0];
    const std::string stored = ReadFile(DataDir() + "/commonPlayerData");
    ASSERT_TRUE(std::regex_search(stored, found, std::regex(R"("Level":(\d+))"))) << stored;
    EXPECT_GE(std::stoi(found[1]), 5);
}

TEST_F(FreshData, TerminationRequestSavesAndExitsCleanly) {
    const pid_t child = ::fork();
    ASSERT_GE(child, 0);
    if (child == 0) {
        const std::string data = DataDir();
        ::freopen("/dev/null", "w", stdout);
        ::freopen("/dev/null", "w", stderr);
        ::execl(DOORZONE_EXECUTABLE, DOORZONE_EXECUTABLE, "--headless", "--autoplay", "--data-dir",
                data.c_str(), static_cast<char*>(nullptr));
        ::_exit(127);
    }
    // Wait until the first win is stored, then ask the process to end as the OS would.
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(180);
    while (ReadFile(DataDir() + "/commonPlayerData").find("\"Level\":1") == std::string::npos &&
           std::chrono::steady_clock::now() < deadline) {
        std::this_thread::sleep_for(std::chrono::milliseconds(50));
    }
    ::kill(child, SIGTERM);
    int status = 0;
    ASSERT_EQ(::waitpid(child, &status, 0), child);
    ASSERT_TRUE(WIFEXITED(status)) << "ended by a signal instead of quitting";
    EXPECT_EQ(WEXITSTATUS(status), 0);
    EXPECT_TRUE(std::filesystem::exists(std::filesystem::path(DataDir()) / "prefs.json"));
    // The run goes on while the signal travels: at least the first win is kept.
    std::smatch found;
    const std::string stored = ReadFile(DataDir() + "/commonPlayerData");
    ASSERT_TRUE(std::regex_search(stored, found, std::regex(R"("Level":(\d+))"))) << stored;
    EXPECT_GE(std::stoi(found[1]), 1);
}

// Esc opens the in-game menu with MAIN MENU selected; the rider's next Space is a pedal press, not a press of
// that button, so the level goes on behind the menu. Enter is what presses it.
TEST_F(FreshData, SpaceAfterEscLeavesTheLevelRunningBehindTheMenu) {
    const std::filesystem::path script = root_ / "esc_space.txt";
    std::ofstream(script) << "frame 5 key Return\n"  // RIDE
                             "frame 60 key Escape\n"
                             "frame 64 key Space\n"
                             "frame 70 key Space\n"
                             "frame 200 key Return\n";
    const auto run = [&](int frames) {
        const std::string log = (root_ / "run.log").string();
        const std::string command =
            std::string(DOORZONE_EXECUTABLE) + " --headless --level 2 --seed 7 --script " + script.string() +
            " --frames " + std::to_string(frames) + " --data-dir " + DataDir() + " >" + log + " 2>&1";
        const int status = std::system(command.c_str());
        EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0);
        return ReadFile(log);
    };
    const std::string behindTheMenu = run(190);
    EXPECT_EQ(behindTheMenu.find("Game -> MainMenu"), std::string::npos) << behindTheMenu;
    EXPECT_EQ(behindTheMenu.find("[error]"), std::string::npos) << behindTheMenu;
    const std::string pressed = run(300);
    EXPECT_NE(pressed.find("Game -> MainMenu"), std::string::npos) << "Enter presses MAIN MENU\n" << pressed;
}

// --level starts the level scene at once: the level is generated and every object spawned within the first
// two frames, and a level that is not won leaves the player's data untouched.
TEST_F(FreshData, LevelOptionSpawnsTheLevelInItsFirstFrameAndStoresNothing) {
    const std::string log = (root_ / "run.log").string();
    const std::string command = std::string(DOORZONE_EXECUTABLE) +
                                " --headless --level 101 --seed 7 --frames 2" + " --data-dir " + DataDir() +
                                " >" + log + " 2>&1";
    const int status = std::system(command.c_str());
    ASSERT_TRUE(WIFEXITED(status));
    EXPECT_EQ(WEXITSTATUS(status), 0);

    const std::string text = ReadFile(log);
    std::smatch found;
    ASSERT_TRUE(std::regex_search(
        text, found,
        std::regex(R"(\[StartGame\] Level 101 spawned by frame (\d+): (\d+) entities, (\d+) linked)")))
        << text;
    EXPECT_LE(std::stoi(found[1]), 2);
    // Level 101: hundreds of chunks, cars, springboards and scooters, each with its scene object.
    EXPECT_GT(std::stoi(found[3]), 500) << found[0];
    EXPECT_EQ(text.find("[error]"), std::string::npos) << text;
    EXPECT_EQ(text.find("SceneLoadingManager"), std::string::npos) << "no scene switch on the way in";
    EXPECT_FALSE(std::filesystem::exists(DataDir() + "/commonPlayerData"));
}

// The level number goes on counting past the longest road, the road does not: any level starts by its
// second frame with that road's objects (from level 14 every car slot is filled, so the same seed gives the
// same count).
TEST_F(FreshData, LevelOptionBeyondTheLongestRoadStartsOnThatRoad) {
    std::vector<int> entities;
    for (const char* level : {"1001", "100000", "2147483647"}) {
        SCOPED_TRACE(level);
        const std::string log = (root_ / "run.log").string();
        // Bounded: a level that built its whole length would not start for minutes.
        const std::string command = "timeout 100 " + std::string(DOORZONE_EXECUTABLE) +
                                    " --headless --level " + level + " --seed 7 --frames 2 --data-dir " +
                                    DataDir() + " >" + log + " 2>&1";
        const int status = std::system(command.c_str());
        ASSERT_TRUE(WIFEXITED(status));
        EXPECT_EQ(WEXITSTATUS(status), 0);
        const std::string text = ReadFile(log);
        std::smatch found;
        ASSERT_TRUE(std::regex_search(text, found,
                                      std::regex(std::string(R"(\[StartGame\] Level )") + level +
                                                 R"( spawned by frame (\d+): (\d+) entities)")))
            << text;
        EXPECT_LE(std::stoi(found[1]), 2);
        entities.push_back(std::stoi(found[2]));
        EXPECT_EQ(text.find("[error]"), std::string::npos) << text;
    }
    EXPECT_EQ(entities[1], entities[0]);
    EXPECT_EQ(entities[2], entities[0]);
}

}  // namespace
