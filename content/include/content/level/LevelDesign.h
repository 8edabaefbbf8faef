#pragma once

#include <ecs/game/level/LevelLayout.h>

#include <array>
#include <cstdint>

// Designer values of the level scene: where things stand and what the gates pay.
namespace doorzone::content::design {

// The generator's chunk length; the road's origin is the first chunk's centre.
inline constexpr float kChunkLength = static_cast<float>(level_layout::kChunkLength);
// Half-width of the asphalt; pavements and verges lie beyond.
inline constexpr float kRoadHalfWidth = 5.8f;
inline constexpr float kPavementWidth = 2.6f;

// Anchors: the rider starts a few metres into the first chunk; the six car slots of the first chunk,
// three on each side of the road (slots 0-2 at negative x).
inline constexpr float kPlayerStartZ = -8.0f;
inline constexpr float kCarSlotX = 3.8f;
inline constexpr std::array<float, 3> kCarSlotZ{-9.0f, 0.0f, 9.0f};
// Zebra crossings lie in the gap between the first two car slots.
inline constexpr float kZebraZ = -4.5f;

// What one money pick-up gives.
inline constexpr std::int32_t kMoneyPerPickUp = 10;

// The trigger boxes that meet in a lane; the bot's planners reckon their reach from these. The bicycle's
// box is upright at the rider's lane; a door's box runs kDoorTriggerLength out from its hinge; a pick-up's
// box stands square around the coin; a springboard's lies around the board's place.
inline constexpr float kBicycleTriggerWidth = 0.5f;
inline constexpr float kBicycleTriggerHeight = 1.6f;
inline constexpr float kBicycleTriggerLength = 1.7f;
inline constexpr float kDoorTriggerLength = 1.05f;
inline constexpr float kDoorTriggerHeight = 1.0f;
inline constexpr float kDoorTriggerThickness = 0.3f;
inline constexpr float kPickUpTriggerSide = 1.0f;
inline constexpr float kPickUpTriggerHeight = 1.8f;
inline constexpr float kSpringboardTriggerHeight = 1.5f;
inline constexpr float kSpringboardTriggerDepth = 1.8f;
// The scooters' bodies (their character controllers).
inline constexpr float kScooterRadius = 0.35f;

// The final ramp: its slope climbs kRampHeight over kRampLength from the end of the road; the rider then
// flies with its speed at the top and lands on one of the gates below.
inline constexpr float kRampHeight = 2.6f;
inline constexpr float kRampLength = 9.0f;

// A springboard is a low ramp in its lane: its foot stands kSpringboardFootZ along the road from the
// board's place (the middle of the trigger that locks the side), its top lip kSpringboardLength further.
// The rider rides up it and leaps off the lip (about 3.5 m at 10 m/s, 17 m at 50). The foot lies past where
// the rider's front stands when the lock's trigger is met, with a frame's ride at top speed to spare.
inline constexpr float kSpringboardHeight = 0.6f;
inline constexpr float kSpringboardLength = 2.4f;
inline constexpr float kSpringboardFootZ = -0.5f;
// The trigger's width.
inline constexpr float kSpringboardWidth = 1.6f;
// Where the bicycle rides, either side of the centre line (the game scene keeps PlayerConfigSettings'
// bicyclePosX): the drawn board is centred there; its trigger stays where the generator put it.
inline constexpr float kBicycleLaneX = level_layout::kBicycleLaneX;
// No pick-up waits in a springboard's lane over this much road before its foot (nor on it): one taken there
// opens its door ahead while the board is about to lock the side, before the player could see it coming.
inline constexpr float kPickUpFreeRunUp = 15.0f;

// The gates past the ramp, nearest first: multiplier and where each starts and ends along the road,
// measured from the ramp's foot. The rider lands about 9 + 0.72 x speed past the foot (measured, the same
// at 30 and 60 fps: 16 at 10 m/s, 23 at 20, 30 at 30, 36.7 at 40, 44.7 at 50), so the gate entered is
// x1 below ~13 m/s, x2 to ~24, x3 to ~33, x5 to ~41, x10 to ~47 and x20 above: pressing steadily up to
// the ramp (50 m/s) pays x20, riding without a press x1. The gates' triggers are low, so the gate entered
// is the one landed on.
struct Gate {
    std::int32_t x;
    float fromZ;
    float toZ;
};
// The top of the gates' triggers above the floor.
inline constexpr float kGateTriggerTop = 0.1f;
inline constexpr std::array<Gate, 6> kGates{{
    {1, 10.0f, 17.5f},
    {2, 17.5f, 24.0f},
    {3, 24.0f, 30.0f},
    {5, 30.0f, 36.0f},
    {10, 36.0f, 42.0f},
    {20, 42.0f, 58.0f},
}};

// Follow camera, in the rider's space: behind and above, looking down the road.
inline constexpr float kCameraHeight = 5.2f;
inline constexpr float kCameraBack = -6.8f;
inline constexpr float kCameraPitch = 21.0f;
inline constexpr float kCameraFieldOfView = 60.0f;
// From the final ramp on the camera flies higher than the gates' arches (the tallest beam tops 9.5 above
// the floor where the rider lands), further back and looking down at the rider and the gates ahead.
inline constexpr float kFlightCameraHeight = 9.5f;
inline constexpr float kFlightCameraBack = -8.0f;
inline constexpr float kFlightCameraPitch = 30.0f;
// The view widens with the rider's speed up to this at full speed, so speed reads as rush.
inline constexpr float kCameraFieldOfViewAtTopSpeed = 70.0f;

}  // namespace doorzone::content::design
