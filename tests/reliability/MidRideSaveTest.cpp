// The real game saves a level from the in-game menu at moments of a ride the bot plays, and the bot then
// plays the restored level: it must start where it was saved, play, and be won (a win also removes the
// snapshot). The moments are found from the saved snapshots themselves, so a change to the ride's pace
// moves the frames, not the cases.
#include "GameRun.h"

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include <cmath>
#include <filesystem>
#include <fstream>
#include <functional>
#include <iterator>
#include <optional>
#include <random>
#include <sstream>
#include <string>
#include <vector>

#include <test_support/TempFolder.h>

namespace doorzone::reliability {
namespace {

namespace fs = std::filesystem;

// Springboards from level 3, scooters from level 5.
constexpr int kLevel = 8;
constexpr const char* kSeed = "3";
// The in-game menu opens this long before its SAVE GAME button is pressed (540 x 960, y up).
constexpr int kMenuFrames = 30;
constexpr const char* kSaveButton = "270 500";
// The rider's start anchor.
constexpr float kStartZ = -8.0f;

struct Vec3 {
    float x = 0, y = 0, z = 0;
};

// What a saved snapshot says about the ride at the moment of the save.
struct Snapshot {
    bool saved = false;
    int frame = 0;
    // The rider's record holds a position (the scene object's, once the ride has started).
    bool riderPlaced = false;
    Vec3 rider;
    float rampZ = 0;
    std::vector<float> springboards;
    // Scooters off their riding lines at x = +-5.24 or turned: the scooters were moving.
    int scootersMoved = 0;
    std::string text;
};

Vec3 ParseVector(const std::string& text) {
    Vec3 v;
    char bar = 0;
    std::istringstream in(text);
    in >> v.x >> bar >> v.y >> bar >> v.z;
    return v;
}

Snapshot Read(const fs::path& file, int frame) {
    Snapshot snapshot;
    snapshot.frame = frame;
    std::ifstream in(file, std::ios::binary);
    snapshot.text.assign(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
    const nlohmann::json root = nlohmann::json::parse(snapshot.text, nullptr, false);
    if (!root.is_object() || !root.contains("SaveState")) {
        return snapshot;
    }
    for (const auto& record : root["SaveState"]) {
        const std::string prefab = record.value("Prefab", "");
        const Vec3 at = ParseVector(record.value("Position", "nan|nan|nan"));
        if (prefab == "Player") {
            snapshot.saved = true;
            snapshot.riderPlaced = record.contains("Position");
            snapshot.rider = at;
        } else if (prefab == "Ramp") {
            snapshot.rampZ = at.z;
        } else if (prefab == "Springboard") {
            snapshot.springboards.push_back(at.z);
        } else if (prefab == "Scooter") {
            const bool turned = record.value("Rotation", "0|0|0|1") != "0|0|0|1";
            if (turned || std::abs(std::abs(at.x) - 5.24f) > 0.01f) {
                ++snapshot.scootersMoved;
            }
        }
    }
    return snapshot;
}

class Folder {
  public:
    // A fresh data folder whose player is at kLevel.
    fs::path NewData() {
        const fs::path data = root_ / ("data" + std::to_string(++made_));
        fs::create_directories(data);
        std::ofstream(data.string() + "commonPlayerData")
            << R"({"Level":)" << kLevel << R"(,"TotalMoney":0,"isEducationStarted":false})";
        return data;
    }
    fs::path Script(const std::string& text) {
        const fs::path file = root_ / ("script" + std::to_string(++made_) + ".txt");
        std::ofstream(file) << text;
        return file;
    }

  private:
    doorzone::test::TempFolder temp_;
    fs::path root_ = temp_.path();
    int made_ = 0;
};

// The bot rides from the menu on; Esc opens the in-game menu at `frame` and SAVE GAME is pressed.
Snapshot SaveAt(Folder& folder, int frame, fs::path& data) {
    data = folder.NewData();
    const fs::path script =
        folder.Script("frame " + std::to_string(frame) + " key Escape\nframe " +
                      std::to_string(frame + kMenuFrames) + " click " + kSaveButton + "\n");
    const GameRun run = RunGame(
        {"--headless", "--autoplay", "--seed", kSeed, "--frames", std::to_string(frame + kMenuFrames + 10),
         "--script", script.string(), "--data-dir", data.string()},
        std::chrono::seconds(120));
    EXPECT_EQ(run.exitCode, 0) << run.log;
    return Read(data / "gameState", frame);
}

// Looks for a save at which `caught` holds, from `frame` on. A save that missed names the rider's z, and
// the next frame aims at `target` from it at the bot's top speed; a save that found the ride over (no
// snapshot) steps back.
std::optional<Snapshot> FindSave(Folder& folder, int frame,
                                 const std::function<bool(const Snapshot&)>& caught,
                                 const std::function<float(const Snapshot&)>& target, fs::path& data) {
    constexpr float kMetresPerFrame = 50.0f / 60.0f;
    constexpr int kTries = 8;
    for (int i = 0; i < kTries && frame > 0; ++i) {
        const Snapshot snapshot = SaveAt(folder, frame, data);
        if (caught(snapshot) || (snapshot.saved && !snapshot.riderPlaced)) {
            return snapshot;
        }
        const int next =
            snapshot.saved
                ? frame +
                      static_cast<int>(std::lround((target(snapshot) - snapshot.rider.z) / kMetresPerFrame))
                : frame - 20;
        frame = next == frame ? frame + 1 : next;
    }
    return std::nullopt;
}

// The first frame at which the in-game menu saves, by halves between a frame before the level and one in
// the ride.
std::optional<Snapshot> FirstSave(Folder& folder, int before, int during, fs::path& data) {
    std::optional<Snapshot> first;
    fs::path firstData;
    while (during - before > 1) {
        const int mid = before + (during - before) / 2;
        const Snapshot snapshot = SaveAt(folder, mid, data);
        if (snapshot.saved) {
            during = mid;
            first = snapshot;
            firstData = data;
        } else {
            before = mid;
        }
    }
    data = firstData;
    return first;
}

struct Moment {
    const char* name;
    int firstFrame;
    std::function<bool(const Snapshot&)> caught;
    std::function<float(const Snapshot&)> target;
};

// The first springboard well into the ride, so the rider comes to it at speed.
float SpringboardAhead(const Snapshot& s) {
    float best = 1e9f;
    for (const float z : s.springboards) {
        if (z > 150.0f && z < best) {
            best = z;
        }
    }
    return best;
}

const std::vector<Moment> kMoments = {
    // The earliest save: the start window closes after RIDE!, and until it has, Esc opens no menu.
    {"RightAfterTheStart", 0, [](const Snapshot& s) { return s.saved && s.rider.z < kStartZ + 20.0f; },
     nullptr},
    {"MidRideWithScootersMoving", 600,
     [](const Snapshot& s) {
         return s.saved && s.rider.z > 150.0f && s.rider.z < s.rampZ - 150.0f && s.scootersMoved >= 2;
     },
     [](const Snapshot& s) { return s.rampZ * 0.4f; }},
    {"OnASpringboard", 400,
     [](const Snapshot& s) { return s.saved && std::abs(s.rider.z - SpringboardAhead(s)) < 1.2f; },
     SpringboardAhead},
    // In the flight from the ramp to the gates.
    {"AfterTheRamp", 1100, [](const Snapshot& s) { return s.saved && s.rider.z > s.rampZ + 3.0f; },
     [](const Snapshot& s) { return s.rampZ + 12.0f; }},
};

class MidRideSave : public ::testing::TestWithParam<Moment> {};

TEST_P(MidRideSave, RestoredLevelStartsWhereItWasSavedAndIsWon) {
    const Moment& moment = GetParam();
    Folder folder;
    fs::path data;
    const std::optional<Snapshot> saved =
        moment.target ? FindSave(folder, moment.firstFrame, moment.caught, moment.target, data)
                      : FirstSave(folder, 1, 700, data);
    ASSERT_TRUE(saved) << "no save caught the ride " << moment.name;
    ASSERT_TRUE(saved->riderPlaced) << "the rider was saved without a position: " << saved->text;
    ASSERT_TRUE(moment.caught(*saved)) << "no save caught the ride " << moment.name;
    SCOPED_TRACE("saved at frame " + std::to_string(saved->frame) + ", rider at z " +
                 std::to_string(saved->rider.z));

    const GameRun run = RunGame(
        {"--headless", "--autoplay", "--seed", kSeed, "--frames", "6000", "--data-dir", data.string()},
        std::chrono::seconds(240));
    SCOPED_TRACE(run.log);
    ASSERT_EQ(run.exitCode, 0);
    // The first level the bot plays is the restored one.
    EXPECT_NE(run.log.find("[AutoPlayer] Won; next level "), std::string::npos)
        << "the restored level was not won";
    EXPECT_EQ(Read(data / "gameState", 0).saved, false) << "the won level is still stored";
    EXPECT_TRUE(run.ErrorLines().empty()) << run.ErrorLines().front();
}

void PrintTo(const Moment& moment, std::ostream* out) {
    *out << moment.name;
}

INSTANTIATE_TEST_SUITE_P(Moments, MidRideSave, ::testing::ValuesIn(kMoments),
                         [](const ::testing::TestParamInfo<Moment>& row) { return row.param.name; });

}  // namespace
}  // namespace doorzone::reliability
