/*
 * Drives a transform's rotation from a start orientation captured once. Startup reads that
 * orientation and precomputes what the mode needs; Apply then derives every value from the start
 * instead of from the previous frame, so errors do not build up and any time can be applied in any
 * order. Rewind writes the captured start back. Reads and writes share the local_ switch, so both
 * work in the same space.
 */
#include "RotationTweener.h"

#include <cmath>
#include <utility>

namespace engine::tween::detail {

using engine::core::Transform;

RotationTweener::RotationTweener(engine::core::Ref<Transform> transform, bool local, glm::vec3 euler,
                                 RotateMode mode, double seconds)
    : transform_(std::move(transform)), local_(local), mode_(mode), euler_(euler), quaternionTarget_(false) {
    duration = seconds;
}

RotationTweener::RotationTweener(engine::core::Ref<Transform> transform, bool local, glm::quat orientation,
                                 double seconds)
    : transform_(std::move(transform)),
      local_(local),
      mode_(RotateMode::Fast),
      target_(glm::normalize(orientation)),
      quaternionTarget_(true) {
    duration = seconds;
}

bool RotationTweener::TargetsAlive() const {
    return TweenCore::TargetsAlive() && static_cast<bool>(transform_);
}

glm::quat RotationTweener::Read() const {
    const Transform* t = transform_.Get();
    if (t == nullptr) {
        return glm::quat(1.0f, 0.0f, 0.0f, 0.0f);
    }
    return local_ ? t->localRotation() : t->rotation();
}

void RotationTweener::Startup() {
    start_ = glm::normalize(Read());
    switch (mode_) {
        case RotateMode::Fast: {
            const glm::quat goal = quaternionTarget_ ? target_ : Transform::Euler(euler_);
            // The delta is built so that delta * start_ equals the goal, which is why Apply
            // multiplies it from the left.
            glm::quat delta = glm::normalize(goal * glm::inverse(start_));
            // q and -q are the same orientation; the one with w >= 0 is the turn of at most 180 degrees.
            if (delta.w < 0.0f) {
                delta = -delta;
            }
            const float sinHalf = std::sqrt(delta.x * delta.x + delta.y * delta.y + delta.z * delta.z);
            // The vector part's length is the sine of half the angle and w its cosine; 0.7071 for
            // both gives 90 degrees, in radians. With almost no turn the axis is undefined, so an
            // arbitrary one avoids dividing by nearly zero.
            angle_ = 2.0f * std::atan2(sinHalf, delta.w);
            axis_ = sinHalf > 1e-7f ? glm::vec3(delta.x, delta.y, delta.z) / sinHalf
                                    : glm::vec3(0.0f, 1.0f, 0.0f);
            break;
        }
        case RotateMode::FastBeyond360:
            // Working on angles instead of orientations keeps whole turns: from 0 to 720 degrees,
            // an amount of 0.25 is 180 degrees.
            startEuler_ = Transform::ToEuler(start_);
            break;
        case RotateMode::WorldAxisAdd:
        case RotateMode::LocalAxisAdd:
            break;
    }
}

void RotationTweener::Apply(double loopTime, int loopIndex) {
    float amount = EasedFraction(loopTime);
    if (loopType == LoopType::Incremental) {
        // Each finished loop adds one whole turn: loop index 2 at fraction 0.5 gives 2.5 times the
        // angle.
        amount += static_cast<float>(loopIndex);
    }
    glm::quat value = start_;
    switch (mode_) {
        case RotateMode::Fast:
            value = glm::angleAxis(angle_ * amount, axis_) * start_;
            break;
        case RotateMode::FastBeyond360:
            value = Transform::Euler(startEuler_ + (euler_ - startEuler_) * amount);
            break;
        case RotateMode::WorldAxisAdd:
            // Multiplying from the left turns about the fixed axes of the space; LocalAxisAdd
            // multiplies from the right and turns about the object's own axes.
            value = Transform::Euler(euler_ * amount) * start_;
            break;
        case RotateMode::LocalAxisAdd:
            value = start_ * Transform::Euler(euler_ * amount);
            break;
    }
    Write(glm::normalize(value));
}

// start_ is identity until Startup has run, so the values are meaningful only after that.
void RotationTweener::Rewind() {
    Write(start_);
}

void RotationTweener::Write(const glm::quat& rotation) const {
    Transform* t = transform_.Get();
    if (t == nullptr) {
        return;
    }
    if (local_) {
        t->SetLocalRotation(rotation);
    } else {
        t->SetRotation(rotation);
    }
}

}  // namespace engine::tween::detail
