#pragma once

#include <app/autoplay/RoadSnapshot.h>

#include <engine/core/Engine.h>
#include <engine/core/Ref.h>

#include <glm/vec2.hpp>

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

namespace engine::di {
class SceneContext;
}

namespace doorzone {

class CarView;
class FailView;
class GameWinView;
class MainMenuView;
class MoneyView;
class PlayerView;
class ScooterView;
class StartToPlayView;
class TouchpadViewController;

// The --autoplay bot. It plays through the paths a person uses: buttons (new game, start, next level, retry)
// are clicked through the event system's handlers, and presses and swipes go through the touch pad's
// controller, which turns them into the level's input entities. In a level it reads the road ahead as it
// is on screen (cars, their pick-ups and doors, springboards, crossings, scooters), plans its side with
// `autoplay::SidePlanner` and its speed with `autoplay::SpeedPlanner`, and logs why a ride failed.
class AutoPlayer {
  public:
    struct Stats {
        int levelsStarted = 0;
        int wins = 0;
        int fails = 0;
        std::int64_t highestLevel = 0;
    };

    explicit AutoPlayer(engine::core::Engine& engine);
    ~AutoPlayer();
    AutoPlayer(const AutoPlayer&) = delete;
    AutoPlayer& operator=(const AutoPlayer&) = delete;

    const Stats& stats() const { return stats_; }
    // "levels started N, won N, failed N, highest level N".
    std::string Summary() const;

  private:
    struct Car {
        engine::core::Ref<CarView> view;
        engine::core::Ref<MoneyView> money;
        float closedYaw = 0.0f;
        // Where its door's hinge stands (doors swing about it; cars never move).
        float doorZ = 0.0f;
        bool hadMoney = false;
    };
    struct Scooter {
        engine::core::Ref<ScooterView> view;
        float firstZ = 0.0f;
        // Where it was last frame, and whether it has stood still since.
        glm::vec2 last{0.0f};
        bool standing = false;
        // RoadSnapshot::Scooter::firstZebraAhead, found once per ride.
        std::size_t firstZebraAhead = 0;
    };
    // The level's objects, gathered once when its ride begins (they stay until the scene ends).
    struct Level {
        engine::core::Ref<PlayerView> player;
        std::vector<Car> cars;
        // `cars` by door z, so a frame reads only the stretch of road it plans over.
        std::vector<std::uint32_t> carsByZ;
        std::vector<Scooter> scooters;
        std::vector<autoplay::RoadSnapshot::Springboard> springboards;
        std::vector<float> zebras;
        float scooterFinishZ = 1e9f;
        float rampZ = 1e9f;
        autoplay::RoadSnapshot::Settings settings;
    };

    // What the bot looks for in the scenes, looked up every few frames.
    struct Scene {
        std::int64_t scanned = -1000;
        std::vector<engine::core::Ref<GameWinView>> wins;
        std::vector<engine::core::Ref<FailView>> fails;
        std::vector<engine::core::Ref<StartToPlayView>> starts;
        std::vector<engine::core::Ref<MainMenuView>> menus;
        engine::core::Ref<engine::di::SceneContext> game;
        engine::core::Ref<PlayerView> player;
    };

    void Frame();
    // Clicks the button of the first end or start window showing; true when one was clicked.
    bool PressButtons();
    void Gather(PlayerView& player);
    autoplay::RoadSnapshot Read(PlayerView& player);
    void Ride(PlayerView& player, TouchpadViewController& touchpad);
    // Once per crash: what the rider met, for the log and the fail line.
    void DescribeCrash(PlayerView& player);

    engine::core::Engine& engine_;
    engine::core::HookId hook_ = 0;
    Stats stats_;
    // The cars a frame reads, kept between frames.
    std::vector<std::uint32_t> nearCars_;
    Scene scene_;
    std::int64_t frame_ = 0;
    std::int64_t lastClick_ = -1000;
    bool pressed_ = false;
    // Frames the current window button has been visible, so a window is left only once it has settled.
    int visibleFrames_ = 0;
    const void* visibleButton_ = nullptr;
    const void* clickedButton_ = nullptr;
    std::optional<Level> level_;
    float clock_ = 0.0f;
    float lastRiderZ_ = 0.0f;
    // The side the last swipe went to, and frames left in which its side change may not have begun yet.
    int swipeSide_ = 1;
    int swipePending_ = 0;
    // A springboard's lock: when it began and the speed then.
    std::optional<float> lockStart_;
    float lockSpeed_ = 10.0f;
    bool unsafeLogged_ = false;
    std::string crashCause_;
    bool crashDescribed_ = false;
};

}  // namespace doorzone
