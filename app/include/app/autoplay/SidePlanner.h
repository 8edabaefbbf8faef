#pragma once

#include <app/autoplay/RoadSnapshot.h>
#include <content/level/LevelDesign.h>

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

    // Where things reach the bicycle, from the trigger boxes with a margin: a thing on side s meets it
    // while s times its x (the lane's middle) is past the thing's X, over its Before/After/Reach of road
    // either side of the thing's z (a door's hinge, a pick-up's coin, a springboard's place).
    static constexpr float kBicycleHalfWidth = content::design::kBicycleTriggerWidth * 0.5f;
    static constexpr float kBicycleHalfLength = content::design::kBicycleTriggerLength * 0.5f;
    // An opening door's edge comes to 1.85 off the middle just past its hinge: a slant of the car's slot,
    // its hinge and the swing, kept as measured (less the bicycle's half width and 0.15).
    static constexpr float kDoorX = 1.45f;
    // The margins hold the swinging door's own depth along the road (about 0.4).
    static constexpr float kDoorBefore = kBicycleHalfLength + 0.65f;
    static constexpr float kDoorAfter = kBicycleHalfLength + 0.85f;
    // A pick-up's coin stands 1.77 off the middle, where its car's model puts it; kept as measured (less
    // half its box, the bicycle's half width and 0.12).
    static constexpr float kPickupX = 0.9f;
    static constexpr float kPickupReach =
        content::design::kPickUpTriggerSide * 0.5f + kBicycleHalfLength + 0.1f;
    // The board's trigger starts 0.42 off the middle (kSpringboardX less half kSpringboardWidth); that less
    // the bicycle's half width and 0.12 rounds a little above this, so the value is kept as it was.
    static constexpr float kBoardX = 0.05f;
    static constexpr float kBoardReach =
        content::design::kSpringboardTriggerDepth * 0.5f + kBicycleHalfLength + 0.15f;

    // The best first move for the road in `road`: a swipe only when it is better than staying.
    static Decision Plan(const RoadSnapshot& road);
    // Where the bicycle is (x) `done` of the way (0 to 1 of the time) through a side change to `side`.
    static float SideChangeX(const RoadSnapshot& road, int side, float done);
    // How far along (0 to 1 of the time) a side change toward `side` is when the bicycle stands at x.
    static float SideChangeDone(const RoadSnapshot& road, int side, float x);
};

}  // namespace doorzone::autoplay
