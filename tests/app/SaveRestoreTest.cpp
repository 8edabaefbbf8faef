/*
 * Plays whole sessions of the game in child processes to check that a saved level survives a
 * restart and is dropped once won. A click script steers a run through the menus to the save,
 * after which the test reads the files the game left in its data folder. Runs that name the same
 * folder act as restarts of one player's game, while another folder starts with no stored state.
 * The seed is what tells a restored level from a freshly built one.
 */
#include <gtest/gtest.h>

#include <sys/wait.h>
#include <unistd.h>

#include <test_support/TempFolder.h>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <regex>
#include <sstream>
#include <string>

namespace {

namespace fs = std::filesystem;

using doorzone::test::ReadFile;

// Menu's PLAY, the start window's RIDE, then Esc and the paused menu's SAVE GAME (540 x 960, y up).
constexpr const char* kSaveScript =
    "frame 300 click 270 340\n"
    "frame 500 click 270 140\n"
    "frame 530 key Escape\n"
    "frame 590 click 270 500\n";

class SaveRestore : public ::testing::Test {
  protected:
    void SetUp() override { std::ofstream(root_ / "save.txt") << kSaveScript; }

    // Runs the real executable headless on `data` and returns its log.
    std::string Run(const std::string& data, const std::string& args) {
        const fs::path log = root_ / "run.log";
        const std::string command = std::string(DOORZONE_EXECUTABLE) + " --headless --data-dir " +
                                    (root_ / data).string() + " " + args + " >" + log.string() + " 2>&1";
        const int status = std::system(command.c_str());
        // The result of system() is a wait status, so it is decoded before the exit code is
        // compared; death by a signal fails too. EXPECT is used because the ASSERT macros can't
        // return from a function with a result.
        EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0) << command << "\n" << ReadFile(log);
        return ReadFile(log);
    }
    std::string SaveRun(const std::string& data, int seed) {
        // 700 frames leave 110 after the last scripted click at frame 590 for the save to be
        // written.
        return Run(data, "--frames 700 --seed " + std::to_string(seed) + " --script " +
                             (root_ / "save.txt").string());
    }
    std::string Snapshot(const std::string& data) const { return ReadFile(root_ / data / "gameState"); }
    std::string Progress(const std::string& data) const {
        return ReadFile(root_ / data / "commonPlayerData");
    }

    // Must stay above root_, whose initialiser reads temp_.path().
    doorzone::test::TempFolder temp_;
    fs::path root_ = temp_.path();
};

int StoredLevel(const std::string& progress) {
    std::smatch found;
    // Returns -1 when no level is stored, which keeps that case apart from a stored level 0.
    return std::regex_search(progress, found, std::regex(R"("Level":(\d+))")) ? std::stoi(found[1]) : -1;
}

TEST_F(SaveRestore, SavedLevelComesBackAfterARestartIsWonAndThenGivesWayToAFreshLevel) {
    SaveRun("data", 7);
    const std::string saved = Snapshot("data");
    ASSERT_NE(saved.find("\"Prefab\":\"Player\""), std::string::npos) << saved;
    ASSERT_NE(saved.find("\"Prefab\":\"FinishLine\""), std::string::npos) << saved;
    EXPECT_EQ(StoredLevel(Progress("data")), 0);

    // Another seed lays out another level, so only a restore can reproduce the saved one.
    SaveRun("other", 8);
    ASSERT_NE(Snapshot("other"), saved)
        << "the seed does not change the layout; the check below proves nothing";
    SaveRun("data", 8);
    EXPECT_EQ(Snapshot("data"), saved) << "New game did not restore the saved level";

    // The match results point into this string, so it has to stay alive while found is read.
    const std::string log = Run("data", "--autoplay --frames 3000 --seed 8");
    std::smatch found;
    ASSERT_TRUE(std::regex_search(log, found, std::regex(R"(won (\d+), failed \d+)"))) << log;
    EXPECT_GE(std::stoi(found[1]), 1) << log;
    EXPECT_GE(StoredLevel(Progress("data")), 1);
    EXPECT_EQ(Snapshot("data").find("\"Prefab\""), std::string::npos) << "the won level is still stored";

    // The next start builds a new level instead of the one won.
    SaveRun("data", 7);
    EXPECT_NE(Snapshot("data"), saved);
    EXPECT_GE(StoredLevel(Progress("data")), 1);
}

}  // namespace
