#pragma once

#include <glm/vec3.hpp>

namespace doorzone::content {

// Where the rider's figure meets the bicycle. Points are in the bicycle's space (its wheels' axles at
// y 0.36, z ±0.58) unless named otherwise.
namespace bike {
inline constexpr glm::vec3 kCrank{0.0f, 0.34f, 0.02f};
inline constexpr float kCrankRadius = 0.17f;
// The rider's hips (its origin) on the saddle.
inline constexpr glm::vec3 kSeat{0.0f, 0.98f, -0.28f};
// A hip's pivot from the rider's origin (x is ± this).
inline constexpr glm::vec3 kHip{0.12f, 0.0f, 0.05f};
inline constexpr float kThigh = 0.44f;
inline constexpr float kShin = 0.44f;
// The ankle stands this far above the pedal's axle.
inline constexpr float kAnkleOverPedal = 0.08f;
// A shoulder's pivot from the rider's origin (x is ± this), and the grip of the bar from it (x mirrored
// for the left arm).
inline constexpr glm::vec3 kShoulder{0.2f, 0.52f, 0.27f};
inline constexpr glm::vec3 kGripFromShoulder{0.08f, -0.42f, 0.57f};
}  // namespace bike

// A leg's turns about x in degrees: the thigh from the hip (0 hangs straight down, negative swings it
// forward) and the shin from the knee.
struct LegPose {
    float hip = 0.0f;
    float knee = 0.0f;
};

// The leg pose that puts the ankle over the pedal when the crank has turned `crankRadians` (0: the pedal
// straight forward; growing, it goes down first, as a rider pedals forward). `opposite` takes the other
// pedal, half a turn on.
LegPose PedallingLeg(float crankRadians, bool opposite);

// The pedal's axle at that turn, in the bicycle's space.
glm::vec3 PedalAt(float crankRadians, bool opposite);

}  // namespace doorzone::content
