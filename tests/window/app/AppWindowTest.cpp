#include <gtest/gtest.h>

#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#define STB_IMAGE_STATIC
#define STB_IMAGE_IMPLEMENTATION
#include <stb_image.h>

#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <functional>
#include <optional>
#include <sstream>
#include <string>
#include <thread>

#include <test_support/TempFolder.h>

namespace {

namespace fs = std::filesystem;

struct Rgb {
    int r, g, b;
};

// x1 and y1 are exclusive, so {0, 0, 540, 960} covers a whole 540 x 960 image.
struct Rect {
    int x0, y0, x1, y1;  // pixels, top-left origin as stored in the file
};

// Owns the decoded buffer and frees it once, which is why copying is disabled.
class Screenshot {
  public:
    explicit Screenshot(const fs::path& path) {
        // Asking for 3 channels gives RGB whatever the file stores. A missing or unreadable file
        // leaves the pointer null instead of throwing, so tests check Loaded first.
        pixels_ = stbi_load(path.string().c_str(), &width_, &height_, nullptr, 3);
    }
    ~Screenshot() { stbi_image_free(pixels_); }
    Screenshot(const Screenshot&) = delete;
    Screenshot& operator=(const Screenshot&) = delete;

    bool Loaded() const { return pixels_ != nullptr; }
    int Width() const { return width_; }
    int Height() const { return height_; }

    // Fraction of the pixels in `area` that `match` accepts.
    double Share(Rect area, const std::function<bool(Rgb)>& match) const {
        long hits = 0;
        long total = 0;
        for (int y = area.y0; y < area.y1; ++y) {
            for (int x = area.x0; x < area.x1; ++x) {
                // Rows are stored from the top without padding: at width 540, pixel (130, 590)
                // starts at byte (590 * 540 + 130) * 3 = 956190.
                const unsigned char* p = pixels_ + (static_cast<long>(y) * width_ + x) * 3;
                hits += match(Rgb{p[0], p[1], p[2]}) ? 1 : 0;
                ++total;
            }
        }
        return total > 0 ? static_cast<double>(hits) / static_cast<double>(total) : 0.0;
    }

  private:
    unsigned char* pixels_ = nullptr;
    int width_ = 0;
    int height_ = 0;
};

bool SunYellow(Rgb c) {
    return c.r > 200 && c.g > 150 && c.b < 110;
}
bool NearBlack(Rgb c) {
    return c.r < 12 && c.g < 12 && c.b < 12;
}
// Blue may stray further than red and green, so a bluish grey such as (100, 105, 120) passes,
// while (80, 120, 60) fails on the gap of 40 between red and green.
bool RoadGrey(Rgb c) {
    return c.r > 70 && c.r < 200 && std::abs(c.r - c.g) < 20 && std::abs(c.g - c.b) < 30;
}
// Compares channels with each other, not with a fixed level, so dark and bright greens both count
// and greys never do.
bool Green(Rgb c) {
    return c.g > c.r + 30 && c.g > c.b + 30;
}

using doorzone::test::ReadFile;

class AppWindow : public ::testing::Test {
  protected:
    void SetUp() override {
        if (std::getenv("DISPLAY") == nullptr) {
            GTEST_SKIP() << "needs a display (run under xvfb-run)";
        }
        shots_ = fs::path(::testing::internal::GetArgvs()[0]).parent_path() / "screenshots";
        fs::create_directories(shots_);
    }

    // Runs the windowed executable and keeps its screenshot beside the test binary for a look. A script
    // (even an empty one) makes every frame last the fixed step; without one the game runs in real time.
    // `whileRunning` gets the process id once the first frame is on screen.
    fs::path RunWindowed(const std::string& name, const std::optional<std::string>& script, int shotFrame,
                         const std::string& options = "",
                         const std::function<void(pid_t)>& whileRunning = nullptr) {
        std::string scriptOption;
        if (script) {
            const fs::path scriptFile = root_ / (name + ".txt");
            std::ofstream(scriptFile) << *script;
            scriptOption = " --script " + scriptFile.string();
        }
        const fs::path shot = shots_ / ("app_" + name + ".png");
        fs::remove(shot);
        const fs::path log = root_ / (name + ".log");
        const std::string command = "exec " + std::string(DOORZONE_EXECUTABLE) + " --mute " + options +
                                    " --data-dir " + (root_ / "data").string() + scriptOption + " --frames " +
                                    std::to_string(shotFrame + 5) + " --screenshot " + shot.string() +
                                    " --screenshot-at " + std::to_string(shotFrame) + " >" + log.string() +
                                    " 2>&1";
        const pid_t child = ::fork();
        if (child == 0) {
            ::execl("/bin/sh", "sh", "-c", command.c_str(), static_cast<char*>(nullptr));
            ::_exit(127);
        }
        int status = 0;
        bool ended = false;
        if (whileRunning) {
            while (ReadFile(log).find("First frame presented") == std::string::npos &&
                   !(ended = ::waitpid(child, &status, WNOHANG) == child)) {
                std::this_thread::sleep_for(std::chrono::milliseconds(20));
            }
            if (!ended) {
                whileRunning(child);
            }
        }
        if (!ended) {
            ::waitpid(child, &status, 0);
        }
        EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0) << ReadFile(log);
        log_ = ReadFile(log);
        return shot;
    }

    doorzone::test::TempFolder temp_;
    fs::path root_ = temp_.path();
    fs::path shots_;
    std::string log_;
};

TEST_F(AppWindow, MainMenuShowsOnceTheBlackFadeHasCleared) {
    const Screenshot menu(RunWindowed("menu", "", 290));
    ASSERT_TRUE(menu.Loaded()) << log_;
    // The rectangles below are fixed pixel positions for exactly this size.
    ASSERT_EQ(menu.Width(), 540);
    ASSERT_EQ(menu.Height(), 960);
    EXPECT_LT(menu.Share({0, 0, 540, 960}, NearBlack), 0.05) << "the black screen still covers the menu";
    EXPECT_GT(menu.Share({130, 590, 410, 650}, SunYellow), 0.6) << "no PLAY button";
    EXPECT_GT(menu.Share({100, 180, 440, 270}, SunYellow), 0.2) << "no title";
}

// Clicks count y from the bottom but rectangles from the top: the click at y 340 is row 960 - 340
// = 620, within the PLAY rows 590 to 650, and y 140 is row 820, where the start window has RIDE.
TEST_F(AppWindow, PlayAndRideStartALevelThatRendersTheRoadAndHud) {
    // PLAY on the menu, RIDE on the start window, then a short push (540 x 960 window, y up).
    const Screenshot level(RunWindowed("level",
                                       "frame 300 click 270 340\n"
                                       "frame 500 click 270 140\n"
                                       "frame 520 press 270 600\n"
                                       "frame 540 release\n",
                                       590));
    ASSERT_TRUE(level.Loaded()) << log_;
    EXPECT_NE(log_.find("MainMenu -> Game"), std::string::npos) << log_;
    EXPECT_LT(level.Share({0, 0, 540, 960}, NearBlack), 0.05);
    EXPECT_GT(level.Share({0, 850, 540, 960}, RoadGrey), 0.6) << "no road under the rider";
    EXPECT_GT(level.Share({0, 200, 540, 400}, Green), 0.05) << "no verges beside the road";
    EXPECT_GT(level.Share({210, 40, 330, 110}, SunYellow), 0.4) << "no level badge in the HUD";
    EXPECT_LT(level.Share({130, 590, 410, 650}, SunYellow), 0.1) << "the menu's PLAY button is still shown";
}

// A script names frames, so a scripted run shows the same picture at a frame however slowly it runs: a run
// held up twice on its way (as a loaded machine does) matches one that was not.
TEST_F(AppWindow, AScriptedRunShowsTheSameFrameHoweverSlowlyItRuns) {
    // RIDE on the start window, then a push (540 x 960 window, y up).
    const std::string script = "frame 10 click 270 140\nframe 20 press 270 600\nframe 40 release\n";
    const auto holdUp = [](pid_t child) {
        for (int i = 0; i < 2; ++i) {
            std::this_thread::sleep_for(std::chrono::milliseconds(300));
            ::kill(child, SIGSTOP);
            std::this_thread::sleep_for(std::chrono::milliseconds(400));
            ::kill(child, SIGCONT);
        }
    };
    const fs::path steady = RunWindowed("steady", script, 120, "--level 3 --seed 5");
    const std::string steadyLog = log_;
    const fs::path held = RunWindowed("held", script, 120, "--level 3 --seed 5", holdUp);
    ASSERT_TRUE(fs::exists(steady)) << steadyLog;
    ASSERT_TRUE(fs::exists(held)) << log_;
    EXPECT_TRUE(ReadFile(steady) == ReadFile(held)) << "the held-up run's frame 120 differs";
    const Screenshot ride(held);
    ASSERT_TRUE(ride.Loaded());
    EXPECT_LT(ride.Share({130, 790, 410, 850}, SunYellow), 0.1) << "the start window's RIDE is still shown";
}

// What start-up measures: the very first frame is the drawn splash (title, coin, road), not a cleared window.
// Run in real time (no script), as a player starts the game.
TEST_F(AppWindow, TheFirstFrameIsTheSplash) {
    const Screenshot splash(RunWindowed("first_frame", std::nullopt, 1));
    ASSERT_TRUE(splash.Loaded()) << log_;
    EXPECT_NE(log_.find("First frame presented"), std::string::npos) << log_;
    EXPECT_GT(splash.Share({100, 230, 440, 320}, SunYellow), 0.2) << "no DOOR of the title";
    const auto splashRoad = [](Rgb c) {
        return std::abs(c.r - 44) < 12 && std::abs(c.g - 50) < 12 && std::abs(c.b - 70) < 12;
    };
    EXPECT_GT(splash.Share({150, 620, 390, 960}, splashRoad), 0.5) << "no road under the title";
    EXPECT_LT(splash.Share({0, 0, 540, 960}, NearBlack), 0.05);
    // Game controllers are started once the first frame is on screen, then plugged-in pads arrive.
    const auto presented = log_.find("First frame presented");
    const auto pads = log_.find("[SdlEventPump] Game controllers");
    ASSERT_NE(pads, std::string::npos) << log_;
    EXPECT_GT(pads, presented) << log_;
}

// --level shows the level itself by its second frame: no splash, menu or black fade first.
TEST_F(AppWindow, LevelOptionShowsTheLevelAtOnce) {
    const Screenshot level(RunWindowed("direct_level", "", 2, "--level 4 --seed 5"));
    ASSERT_TRUE(level.Loaded()) << log_;
    EXPECT_NE(log_.find("[StartGame] Level 4 spawned by frame 1"), std::string::npos) << log_;
    EXPECT_LT(level.Share({0, 0, 540, 960}, NearBlack), 0.05);
    EXPECT_GT(level.Share({120, 300, 420, 480}, RoadGrey), 0.6) << "no road ahead";
    EXPECT_GT(level.Share({0, 200, 540, 400}, Green), 0.05) << "no verges beside the road";
    EXPECT_GT(level.Share({130, 790, 410, 850}, SunYellow), 0.6) << "no RIDE button of the start window";
}

// F3 brings up the debug overlay's dark panel over the level's top-left corner; without it the corner shows
// the sky and the HUD.
TEST_F(AppWindow, F3ShowsTheDebugOverlay) {
    const auto panelDark = [](Rgb c) { return c.r < 70 && c.g < 70 && c.b < 80; };
    const Rect panel{14, 14, 316, 168};
    const Screenshot plain(RunWindowed("overlay_off", "", 12, "--level 3 --seed 5"));
    const Screenshot shown(RunWindowed("overlay_on", "frame 3 key F3\n", 12, "--level 3 --seed 5"));
    ASSERT_TRUE(plain.Loaded() && shown.Loaded()) << log_;
    EXPECT_LT(plain.Share(panel, panelDark), 0.4);
    EXPECT_GT(shown.Share(panel, panelDark), 0.7) << "no overlay panel";
}

}  // namespace

// The window comes back where and as large as it was left, kept within the display (1280 x 1024 under the
// test display); F11 toggles full screen, and the placement is stored at quit.
TEST_F(AppWindow, TheWindowKeepsItsPlacementClampedToTheDisplay) {
    fs::create_directories(root_ / "data");
    const auto keep = [&](int width, int height) {
        std::ofstream(root_ / "data" / "prefs.json")
            << "{\"ints\":{\"Window.X\":100,\"Window.Y\":40,\"Window.Width\":" << width
            << ",\"Window.Height\":" << height << ",\"Window.Fullscreen\":0}}";
    };
    keep(600, 800);
    {
        const Screenshot shot(RunWindowed("placement_kept", "", 3));
        ASSERT_TRUE(shot.Loaded()) << log_;
        EXPECT_EQ(shot.Width(), 600);
        EXPECT_EQ(shot.Height(), 800);
    }
    keep(4000, 3000);
    {
        const Screenshot shot(RunWindowed("placement_clamped", "frame 3 key F11\n", 2));
        ASSERT_TRUE(shot.Loaded()) << log_;
        EXPECT_LE(shot.Width(), 1280);
        EXPECT_LE(shot.Height(), 1024);
        EXPECT_GT(shot.Width(), 540) << "clamped, not reset";
        EXPECT_NE(log_.find("[Window] Full screen on"), std::string::npos) << log_;
    }
    const std::string kept = ReadFile(root_ / "data" / "prefs.json");
    EXPECT_NE(kept.find("\"Window.Fullscreen\": 1"), std::string::npos) << kept;
    EXPECT_EQ(kept.find("\"Window.Width\": 4000"), std::string::npos) << kept;
}
