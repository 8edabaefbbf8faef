#include <gtest/gtest.h>

#include <engine/render/Image.h>

#include <nlohmann/json.hpp>

#include <sys/wait.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include <test_support/Display.h>
#include <test_support/PixelChecks.h>
#include <test_support/TempFolder.h>

// The settings popup on the real executable: keyboard input from a script, the stored preferences and the
// player settings read back from the data folder, and a screenshot of the popup after a restart.
namespace {

namespace fs = std::filesystem;

class SettingsWindowTest : public ::testing::Test {
  protected:
    // Runs the game on `script` (one command a line) and returns its exit code.
    int Run(const std::vector<std::string>& script, const std::string& args) {
        const fs::path file = folder_ / ("script" + std::to_string(runs_++) + ".txt");
        std::ofstream out(file);
        for (const std::string& line : script) {
            out << line << '\n';
        }
        out.close();
        const std::string command = std::string(DOORZONE_EXECUTABLE) + " --data-dir " + data_.string() +
                                    " --script " + file.string() + " " + args + " >" +
                                    (folder_ / "log.txt").string() + " 2>&1";
        const int status = std::system(command.c_str());
        return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    }

    // The int preference, or -1 when it is not stored.
    int Pref(const std::string& key) {
        std::ifstream in(data_ / "prefs.json");
        if (!in) {
            return -1;
        }
        const auto prefs = nlohmann::json::parse(in);
        return prefs["ints"].value(key, -1);
    }

    doorzone::test::TempFolder temp_;
    fs::path folder_ = temp_.path();
    fs::path data_ = folder_ / "data";
    int runs_ = 0;
};

// Down from PLAY selects SETTINGS and Enter opens the popup on its music switch; more downs move to the
// other switches, Enter flips the selected one and Esc closes the popup.
std::vector<std::string> FlipSwitch(int startFrame, int row) {
    std::vector<std::string> script{"frame " + std::to_string(startFrame) + " key Down",
                                    "frame " + std::to_string(startFrame + 10) + " key Return"};
    int frame = startFrame + 20;
    for (int i = 0; i < row; ++i, frame += 6) {
        script.push_back("frame " + std::to_string(frame) + " key Down");
    }
    script.push_back("frame " + std::to_string(frame + 6) + " key Return");
    script.push_back("frame " + std::to_string(frame + 16) + " key Escape");
    return script;
}

bool Near(engine::render::Color a, engine::render::Color b) {
    return doorzone::test::Near(a, b, 0.08f);
}

TEST_F(SettingsWindowTest, EachSwitchFlippedInTheMenuStaysFlippedAfterARestart) {
    struct Row {
        const char* name;
        int musicOn;
        int soundOn;
        int vibrationOn;
    };
    const Row rows[] = {{"music", 0, 1, 1}, {"sound", 1, 0, 1}, {"vibration", 1, 1, 0}};
    for (int row = 0; row < 3; ++row) {
        SCOPED_TRACE(rows[row].name);
        fs::remove_all(data_);
        ASSERT_EQ(Run(FlipSwitch(300, row), "--headless --frames 400"), 0);
        ASSERT_EQ(Run({}, "--headless --frames 300"), 0);
        EXPECT_EQ(Pref("musicon"), rows[row].musicOn);
        EXPECT_EQ(Pref("soundfxon"), rows[row].soundOn);
        EXPECT_EQ(Pref("Vibration"), rows[row].vibrationOn == 1 ? -1 : 0)
            << "vibration is stored by the settings record, and only once changed";
    }
}

TEST_F(SettingsWindowTest, MusicSwitchedOffByKeyboardIsStillOffInTheWindowAfterARestart) {
    if (!doorzone::test::HasDisplay()) {
        GTEST_SKIP() << "no display; run under xvfb-run";
    }
    ASSERT_EQ(Run(FlipSwitch(150, 0), "--frames 200"), 0);
    EXPECT_EQ(Pref("musicon"), 0);

    const fs::path shot = folder_ / "settings.png";
    ASSERT_EQ(Run({"frame 150 key Down", "frame 160 key Return"},
                  "--frames 200 --screenshot " + shot.string() + " --screenshot-at 199"),
              0);
    EXPECT_EQ(Pref("musicon"), 0) << "a start keeps the stored switch";
    EXPECT_EQ(Pref("soundfxon"), 1);
    const auto image = engine::render::Image::Load(shot.string());
    ASSERT_TRUE(image.has_value());
    // The music switch (row at y 365 of the 540 x 960 window) shows its knob on the left over a dark track;
    // the sound switch below it is still lit.
    const engine::render::Color mint{46 / 255.0f, 204 / 255.0f, 164 / 255.0f, 1.0f};
    const engine::render::Color white{1.0f, 1.0f, 1.0f, 1.0f};
    EXPECT_TRUE(Near(image->Pixel(362, 365), white)) << "music knob off";
    EXPECT_FALSE(Near(image->Pixel(430, 365), mint)) << "music track dark";
    EXPECT_TRUE(Near(image->Pixel(355, 475), mint)) << "sound still on";
}

}  // namespace
