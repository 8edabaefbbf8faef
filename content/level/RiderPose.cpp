/*
 * Solves the rider's leg as a two-bone chain: PedalAt places the pedal on the crank's circle, and
 * PedallingLeg bends thigh and shin so the ankle stands over it.
 */
#include "RiderPose.h"

#include <glm/geometric.hpp>

#include <algorithm>
#include <cmath>
#include <numbers>

namespace doorzone::content {

glm::vec3 PedalAt(float crankRadians, bool opposite) {
    const float a = crankRadians + (opposite ? std::numbers::pi_v<float> : 0.0f);
    return bike::kCrank + bike::kCrankRadius * glm::vec3(0.0f, -std::sin(a), std::cos(a));
}

LegPose PedallingLeg(float crankRadians, bool opposite) {
    const glm::vec3 hip = bike::kSeat + bike::kHip * glm::vec3(0.0f, 1.0f, 1.0f);
    const glm::vec3 ankle = PedalAt(crankRadians, opposite) + glm::vec3(0.0f, bike::kAnkleOverPedal, 0.0f);
    const float dy = ankle.y - hip.y;
    const float dz = ankle.z - hip.z;
    constexpr float t = bike::kThigh;
    constexpr float s = bike::kShin;
    // Held just inside what the two limbs can span, so the triangle never goes flat and the
    // divisions below never meet a zero reach.
    const float reach = std::clamp(std::sqrt(dy * dy + dz * dz), std::abs(t - s) + 1e-3f, t + s - 1e-3f);
    // A turn φ about x carries the hanging limb (0, -1, 0) to (0, -cos φ, -sin φ).
    const float toAnkle = std::atan2(-dz, -dy);
    const float atHip =
        std::acos(std::clamp((t * t + reach * reach - s * s) / (2.0f * t * reach), -1.0f, 1.0f));
    const float atAnkle =
        std::acos(std::clamp((s * s + reach * reach - t * t) / (2.0f * s * reach), -1.0f, 1.0f));
    // The knee bends forward, toward the bar.
    constexpr float kDegrees = 180.0f / std::numbers::pi_v<float>;
    // The knee's turn is the triangle's outer angle there, the sum of the other two. With the
    // crank at 0, reach is 0.7, giving about -74 and 75 degrees.
    return {(toAnkle - atHip) * kDegrees, (atHip + atAnkle) * kDegrees};
}

}  // namespace doorzone::content
