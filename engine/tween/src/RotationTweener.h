#pragma once

#include "TweenCore.h"

#include <engine/core/Ref.h>
#include <engine/core/Transform.h>
#include <engine/tween/RotateMode.h>

#include <glm/glm.hpp>
#include <glm/gtc/quaternion.hpp>

namespace engine::tween::detail {

// A tween of a transform's world or local rotation.
class RotationTweener final : public TweenCore {
  public:
    // Toward Euler angles (degrees) in the given mode.
    RotationTweener(engine::core::Ref<engine::core::Transform> transform, bool local, glm::vec3 euler,
                    RotateMode mode, double seconds);
    // Toward an orientation along the shortest arc.
    RotationTweener(engine::core::Ref<engine::core::Transform> transform, bool local, glm::quat orientation,
                    double seconds);

    bool TargetsAlive() const override;

  protected:
    void Startup() override;
    void Apply(double loopTime, int loopIndex) override;
    void Rewind() override;

  private:
    glm::quat Read() const;
    void Write(const glm::quat& rotation) const;

    engine::core::Ref<engine::core::Transform> transform_;
    bool local_;
    RotateMode mode_;
    glm::vec3 euler_{0.0f};
    glm::quat target_{1.0f, 0.0f, 0.0f, 0.0f};
    bool quaternionTarget_;

    glm::quat start_{1.0f, 0.0f, 0.0f, 0.0f};
    glm::vec3 startEuler_{0.0f};
    glm::vec3 axis_{0.0f, 1.0f, 0.0f};
    float angle_ = 0.0f;
};

}  // namespace engine::tween::detail
