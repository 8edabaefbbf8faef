#pragma once

#include <ecs/Components.h>
#include <ecs/game/views/PlayerView.h>

#include <engine/core/Animator.h>
#include <engine/core/Behaviour.h>
#include <engine/core/Ref.h>
#include <engine/core/SameBits.h>
#include <engine/core/Time.h>
#include <engine/core/Transform.h>
#include <engine/ecs/World.h>
#include <engine/physics/Receivers.h>
#include <engine/render/Camera.h>
#include <engine/render/ParticleSystem.h>

#include <algorithm>
#include <cmath>
#include <numbers>

namespace doorzone::content {

// Turns its object about its own up axis and bobs it up and down (a pick-up that catches the eye).
class Spin : public engine::core::Behaviour {
  public:
    float degreesPerSecond = 120.0f;
    // Up and down from where it was placed, over this many cycles a second.
    float bobHeight = 0.0f;
    float bobHertz = 0.8f;

  protected:
    // The same turn as Transform::Rotate in its own space; the turn of a frame repeats while the frame time
    // and the rate do, so its quaternion is kept instead of being rebuilt from sines every frame.
    void Update() override {
        const float degrees = degreesPerSecond * engine::core::Time::deltaTime();
        if (!hasStep_ || !engine::core::SameBits(degrees, stepDegrees_)) {
            step_ = engine::core::Transform::Euler(glm::vec3(0.0f, degrees, 0.0f));
            stepDegrees_ = degrees;
            hasStep_ = true;
        }
        engine::core::Transform& turned = transform();
        turned.SetLocalRotation(turned.localRotation() * step_);
        if (bobHeight != 0.0f) {
            if (!hasRest_) {
                rest_ = turned.localPosition();
                hasRest_ = true;
            }
            bobTime_ += engine::core::Time::deltaTime();
            const float wave = std::sin(bobTime_ * bobHertz * 2.0f * std::numbers::pi_v<float>);
            turned.SetLocalPosition(rest_ + glm::vec3(0.0f, bobHeight * wave, 0.0f));
        }
    }

  private:
    glm::quat step_{1.0f, 0.0f, 0.0f, 0.0f};
    float stepDegrees_ = 0.0f;
    bool hasStep_ = false;
    glm::vec3 rest_{0.0f};
    bool hasRest_ = false;
    float bobTime_ = 0.0f;
};

// A shower of gold and green where the pick-up was taken. The shower is made at the first take, beside the
// pick-up (which hides itself), so the thousands of pick-ups a long level spawns carry no particles.
class PickUpBurst : public engine::core::Behaviour, public engine::physics::ITriggerReceiver {
  public:
    void OnTriggerEnter(engine::physics::Collider& other) override;

  private:
    engine::render::ParticleSystem* burst_ = nullptr;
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

// Shows the rider's speed the moment it changes: the rider pedals faster and the follow camera widens its
// view. It runs after the systems, so a press shows in the frame it lands.
class SpeedFeel : public engine::core::Behaviour {
  public:
    PlayerView* view = nullptr;
    engine::core::Animator* animator = nullptr;
    engine::render::Camera* camera = nullptr;
    // The speeds at which the look is at its calmest and at its fastest.
    float slowSpeed = 10.0f;
    float fastSpeed = 50.0f;
    float slowFieldOfView = 60.0f;
    float fastFieldOfView = 70.0f;
    // Time constant of the view narrowing as the rider slows.
    float narrowSeconds = 0.3f;
    // Pedalling clip rate at the two speeds.
    float slowCadence = 0.8f;
    float fastCadence = 2.6f;

  protected:
    void LateUpdate() override {
        if (view == nullptr || !view->Entity.IsAlive() || !view->Entity.Has<PlayerComponent>()) {
            return;
        }
        const float speed = view->Entity.Get<PlayerComponent>().speed;
        const float t = std::clamp((speed - slowSpeed) / (fastSpeed - slowSpeed), 0.0f, 1.0f);
        if (animator != nullptr) {
            animator->speed = slowCadence + (fastCadence - slowCadence) * t;
        }
        if (camera != nullptr) {
            // Widening follows a press at once; narrowing eases, so a crash does not snap the view.
            const float target = slowFieldOfView + (fastFieldOfView - slowFieldOfView) * t;
            const float ease = 1.0f - std::exp(-engine::core::Time::deltaTime() / narrowSeconds);
            camera->fieldOfView = target > camera->fieldOfView
                                      ? target
                                      : camera->fieldOfView + (target - camera->fieldOfView) * ease;
        }
    }
};

inline void PickUpBurst::OnTriggerEnter(engine::physics::Collider&) {
    if (burst_ == nullptr) {
        engine::core::GameObject& shower =
            engine::core::GameObject::Create("PickUpBurst", transform().parent());
        auto& particles = shower.AddComponent<engine::render::ParticleSystem>();
        particles.Stop(true);
        particles.playOnEnable = false;
        particles.burstCount = 36;
        particles.speed = {3.0f, 6.5f};
        particles.lifetime = {0.45f, 0.8f};
        particles.startSize = 0.4f;
        particles.endSize = 0.05f;
        particles.startColor = engine::render::Rgba(255, 222, 70);
        particles.endColor = engine::render::Color(0.4f, 0.85f, 0.4f, 0.0f);
        particles.gravity = {0.0f, -7.0f, 0.0f};
        burst_ = &particles;
    }
    burst_->transform().SetPosition(transform().position());
    burst_->Play();
}

}  // namespace doorzone::content
