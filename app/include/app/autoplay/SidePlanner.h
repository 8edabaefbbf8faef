#pragma once

#include <app/autoplay/RoadSnapshot.h>

#include <limits>

namespace doorzone::autoplay {

// Which side to ride on. Everything that blocks a lane is fixed along the road and a side change covers
// the same stretch of road at any speed (its time is 5 / speed), so the plan is made in road metres: a
// search over the next metres of both lanes, side changes taking their eased course, pick-ups opening
// their car's door, springboards locking the side.
class SidePlanner {
  public:
    struct Decision {
        // Swipe now, toward `right`.
        bool swipe = false;
        bool right = false;
        // Some plan passes every open door; when false, `crashAhead` is how far the best plan gets.
        bool safe = true;
        float crashAhead = std::numeric_limits<float>::max();
    };

    // How far ahead the plan looks and the length of its steps.
    static constexpr float kHorizon = 90.0f;
    static constexpr float kStep = 0.5f;

    // The best first move for the road in `road`: a swipe only when it is better than staying.
    static Decision Plan(const RoadSnapshot& road);
    // Where the bicycle is (x) `done` of the way (0 to 1 of the time) through a side change to `side`.
    static float SideChangeX(const RoadSnapshot& road, int side, float done);
    // How far along (0 to 1 of the time) a side change toward `side` is when the bicycle stands at x.
    static float SideChangeDone(const RoadSnapshot& road, int side, float x);
};

}  // namespace doorzone::autoplay
