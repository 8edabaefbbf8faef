#pragma once

#include <app/autoplay/RoadSnapshot.h>
#include <content/level/LevelDesign.h>
#include <ecs/game/level/LevelLayout.h>

#include <glm/vec2.hpp>

#include <vector>

namespace doorzone::autoplay {

// How fast to ride. A scooter crossing the road meets the rider wherever its side is (the rider's body
// rides the middle of the road), so only the time the rider reaches the crossing can avoid it. Each plan
// holds one target speed (pressed up to at once, or coasted down to); the plans are played forward frame
// by frame against the scooters' predicted paths and the one nearest the preferred speed that keeps clear
// of every scooter wins.
class SpeedPlanner {
  public:
    struct Decision {
        float target = 50.0f;
        // Some plan keeps clear of every scooter; `clearance` is its least gap along the road (metres).
        bool safe = true;
        float clearance = 0.0f;
        // Index in the snapshot's scooters of the closest call, or -1.
        int scooter = -1;
    };

    // Seconds played forward.
    static constexpr float kHorizon = 4.0f;
    // A scooter this near the middle (x) touches the rider's body; a gap along the road below kSafeGap is
    // a hit.
    static constexpr float kBandX = 1.0f;
    static constexpr float kSafeGap = 1.5f;
    // A scooter's body, and how near its middle comes to a pick-up's or a springboard's (at the generator's
    // x) to touch it: half the trigger box, the body and a margin.
    static constexpr float kBodyRadius = content::design::kScooterRadius;
    static constexpr float kPickupTouch = content::design::kPickUpTriggerSide * 0.5f + kBodyRadius + 0.2f;
    static constexpr float kBoardTouchX = content::design::kSpringboardWidth * 0.5f + kBodyRadius + 0.2f;
    static constexpr float kBoardTouchZ =
        content::design::kSpringboardTriggerDepth * 0.5f + kBodyRadius + 0.2f;
    static constexpr float kBoardX = level_layout::kSpringboardX;

    static Decision Plan(const RoadSnapshot& road, float preferred);
    // The scooter's (x, z) at each of the next `frames` frames: it rides along its heading at half the
    // lowest speed, turns at a zebra crossing toward the far side, and off the road at the scooter finish.
    static std::vector<glm::vec2> PredictScooter(const RoadSnapshot& road,
                                                 const RoadSnapshot::Scooter& scooter, int frames);
    // What scooters crossing the road do to the lanes: the pick-ups in their way are taken and their doors
    // open (those doors are marked open and the pick-ups dropped), and a springboard in their way locks
    // the rider's side (its place is added to `locksAt`).
    static void ApplyScooterPaths(RoadSnapshot& road);
    // The rider's z at each of the next `frames` frames holding `target`: a press every second frame while
    // below it, the decay otherwise.
    static std::vector<float> PredictRider(const RoadSnapshot& road, float target, int frames);
};

}  // namespace doorzone::autoplay
