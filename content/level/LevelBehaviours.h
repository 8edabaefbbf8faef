#pragma once

#include <engine/core/Behaviour.h>
#include <engine/core/Ref.h>
#include <engine/core/Time.h>
#include <engine/core/Transform.h>

namespace doorzone::content {

// Turns its object about its own up axis (a pick-up that catches the eye).
class Spin : public engine::core::Behaviour {
  public:
    float degreesPerSecond = 120.0f;

  protected:
    void Update() override {
        transform().Rotate(glm::vec3(0.0f, degreesPerSecond * engine::core::Time::deltaTime(), 0.0f));
    }
};

// Keeps its object's local rotation equal to another's (the rear wheel follows the front one).
class CopyLocalRotation : public engine::core::Behaviour {
  public:
    engine::core::Ref<engine::core::Transform> source;

  protected:
    void LateUpdate() override {
        if (engine::core::Transform* from = source.Get()) {
            transform().SetLocalRotation(from->localRotation());
        }
    }
};

}  // namespace doorzone::content
