#pragma once

#include <engine/tween/Ease.h>

#include <glm/vec2.hpp>

#include <cstddef>
#include <limits>
#include <vector>

namespace doorzone::autoplay {

// What the bot sees of the road ahead in one frame, in world units (z along the road, x across it; a side
// is +1 for positive x, -1 for negative x). Filled from the scene's objects; the planners read nothing else.
struct RoadSnapshot {
    struct Rider {
        // The bicycle's world z and its offset from the road's middle.
        float z = 0.0f;
        float x = 0.0f;
        float speed = 10.0f;
        // The side it stands on or is moving to.
        int side = 1;
        // A side change is running; `moveDone` is how far along it is (0 to 1, eased time).
        bool moving = false;
        float moveDone = 0.0f;
        // Side changes are locked by a springboard for this much more road.
        float lockLeft = 0.0f;
        // Past the ramp: input no longer matters.
        bool finished = false;
    };
    // A parked car's door that opens into the lane of `side` at `z` (its hinge).
    struct Door {
        int side = 1;
        float z = 0.0f;
        // Opening or open now (its pick-up was taken).
        bool open = false;
    };
    // A money pick-up in the lane of `side`; taking it opens `doors[door]`.
    struct Pickup {
        int side = 1;
        float z = 0.0f;
        float x = 1.77f;
        int door = -1;
    };
    struct Springboard {
        int side = 1;
        float z = 0.0f;
    };
    struct Scooter {
        float x = 0.0f;
        float z = 0.0f;
        // Heading in degrees about the up axis: 0 rides along +z, +90 along +x.
        float yaw = 0.0f;
        // The first entry of `zebras` whose crossing's trigger it was first seen before: it will turn at
        // that one and every later one (a scooter that starts inside a trigger never turns at it). The
        // default, past every entry, turns at none.
        static constexpr std::size_t kTurnsAtNone = std::numeric_limits<std::size_t>::max();
        std::size_t firstZebraAhead = kTurnsAtNone;
        // Did not move last frame: blocked (two crossing toward each other stop in the middle).
        bool standing = false;
    };

    struct Settings {
        float minSpeed = 10.0f;
        float maxSpeed = 50.0f;
        float speedAdd = 2.0f;
        float speedSub = 3.0f;
        float laneX = 1.75f;
        engine::tween::Ease ease = engine::tween::Ease::OutCubic;
        // Frame time the plans step with.
        float frame = 1.0f / 60.0f;
    };

    Rider rider;
    Settings settings;
    std::vector<Door> doors;
    std::vector<Pickup> pickups;
    // Sorted by z.
    std::vector<Springboard> springboards;
    std::vector<Scooter> scooters;
    // Where the rider will stand (z) when something else locks its side: any object entering a
    // springboard locks it, so a scooter crossing one does too, wherever the rider is.
    std::vector<float> locksAt;
    // Zebra crossings' centres (z), sorted; scooters reaching one turn to cross the road.
    std::vector<float> zebras;
    // Where scooters are turned off the road, and where the ramp begins (a large number when unknown).
    float scooterFinishZ = 1e9f;
    float rampZ = 1e9f;
    // The scooters' predicted paths (by index), made on first use by the speed planner.
    mutable std::vector<std::vector<glm::vec2>> scooterPaths;
};

}  // namespace doorzone::autoplay
