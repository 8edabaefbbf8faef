#pragma once

#include <engine/core/Engine.h>

#include <cstdint>
#include <optional>
#include <string>
#include <unordered_set>

namespace doorzone {

class PlayerView;
class TouchpadViewController;

// The --autoplay bot. It plays through the paths a person uses: buttons (new game, start, next level, retry)
// are clicked through the event system's handlers, and presses and swipes go through the touch pad's
// controller, which turns them into the level's input entities. In a level it keeps pressing (top speed at
// the ramp) and changes side ahead of an opening door or a scooter on its side.
class AutoPlayer {
  public:
    struct Stats {
        int levelsStarted = 0;
        int wins = 0;
        int fails = 0;
        std::int32_t highestLevel = 0;
    };

    explicit AutoPlayer(engine::core::Engine& engine);
    ~AutoPlayer();
    AutoPlayer(const AutoPlayer&) = delete;
    AutoPlayer& operator=(const AutoPlayer&) = delete;

    const Stats& stats() const { return stats_; }
    // "levels started N, won N, failed N, highest level N".
    std::string Summary() const;

  private:
    void Frame();
    // Clicks the button of the first end or start window showing; true when one was clicked.
    bool PressButtons();
    void Ride(PlayerView& player, TouchpadViewController& touchpad);
    // How near (metres ahead) the closest danger on a side is; a large number when none.
    float DangerAhead(float side, float riderZ);

    engine::core::Engine& engine_;
    engine::core::HookId hook_ = 0;
    Stats stats_;
    std::int64_t frame_ = 0;
    std::int64_t lastClick_ = -1000;
    std::int64_t lastSwipe_ = -1000;
    std::int64_t lastPress_ = -1000;
    bool pressed_ = false;
    // Frames the current window button has been visible, so a window is left only once it has settled.
    int visibleFrames_ = 0;
    const void* visibleButton_ = nullptr;
    // Pick-ups seen on the road in this level (compared by address only), and the level's rider.
    std::unordered_set<const void*> seenMoney_;
    const void* currentPlayer_ = nullptr;
    const void* clickedButton_ = nullptr;
    std::optional<float> lastZ_;
    float speed_ = 0.0f;
};

}  // namespace doorzone
