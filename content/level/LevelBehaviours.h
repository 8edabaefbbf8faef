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
#include <engine/tween/Tweens.h>

#include "PickUpShowers.h"
#include "SightCulling.h"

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
    void Awake() override { SightCulling::Add(*this); }
    void OnDestroy() override { SightCulling::Remove(*this); }
    // Switched off out of sight (SightCulling): back on, it takes the turn and the bob of the time it was
    // off.
    void OnDisable() override { offSince_ = engine::core::Time::timeAsDouble(); }
    void OnEnable() override {
        if (offSince_ < 0.0) {
            return;
        }
        const auto off = static_cast<float>(engine::core::Time::timeAsDouble() - offSince_);
        offSince_ = -1.0;
        if (off > 0.0f) {
            engine::core::Transform& turned = transform();
            turned.SetLocalRotation(turned.localRotation() * engine::core::Transform::Euler(glm::vec3(
                                                                 0.0f, degreesPerSecond * off, 0.0f)));
            bobTime_ += off;
        }
    }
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
    double offSince_ = -1.0;
    friend class SightCulling;
    std::size_t cullIndex_ = static_cast<std::size_t>(-1);
};

// Plays the scene's pick-up shower where the pick-up was taken (the pick-up hides itself).
class PickUpBurst : public engine::core::Behaviour, public engine::physics::ITriggerReceiver {
  public:
    void OnTriggerEnter(engine::physics::Collider& other) override;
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

// Lets the follow camera lag the rider's rises and falls on the road (a springboard's leap), so the leap
// shows as the rider rising in the picture rather than the road dropping away. It leaves the camera to the
// ramp's, the crash's and the win's moves once the ride is past the ramp or stopped.
class LeapCamera : public engine::core::Behaviour {
  public:
    PlayerView* view = nullptr;
    engine::core::Transform* camera = nullptr;
    // Time constant of the camera following the rider's height.
    float lagSeconds = 0.25f;

  protected:
    void LateUpdate() override {
        if (view == nullptr || camera == nullptr || !view->Entity.IsAlive() ||
            view->Entity.Has<OnFinishComponent>() || view->Entity.Has<StopComponent>()) {
            return;
        }
        const float height = transform().position().y;
        if (!started_) {
            smoothed_ = height;
            started_ = true;
        }
        smoothed_ += (height - smoothed_) * (1.0f - std::exp(-engine::core::Time::deltaTime() / lagSeconds));
        const float offset = smoothed_ - height;
        if (offset != applied_) {
            glm::vec3 local = camera->localPosition();
            local.y += offset - applied_;
            camera->SetLocalPosition(local);
            applied_ = offset;
        }
    }

  private:
    float smoothed_ = 0.0f;
    float applied_ = 0.0f;
    bool started_ = false;
};

// Lifts the follow camera above the gates' arches once the rider is on the final ramp, so the flight shows
// the rider and the gates ahead from above and the camera passes over every beam instead of through it; the
// win scene's camera takes over from there.
class FlightCamera : public engine::core::Behaviour {
  public:
    PlayerView* view = nullptr;
    engine::core::Transform* camera = nullptr;
    glm::vec3 position{0.0f, 9.5f, -8.0f};
    float pitch = 30.0f;
    float seconds = 0.45f;

  protected:
    void LateUpdate() override {
        if (lifted_ || view == nullptr || camera == nullptr || !view->Entity.IsAlive() ||
            !view->Entity.Has<OnFinishComponent>()) {
            return;
        }
        lifted_ = true;
        namespace tw = engine::tween;
        tw::LocalMove(*camera, position, seconds).SetEase(tw::Ease::OutSine);
        tw::LocalRotate(*camera, {pitch, 0.0f, 0.0f}, seconds).SetEase(tw::Ease::OutSine);
    }

  private:
    bool lifted_ = false;
};

inline void PickUpBurst::OnTriggerEnter(engine::physics::Collider&) {
    if (PickUpShowers* showers = PickUpShowers::Current()) {
        showers->PlayAt(transform().position());
    }
}

}  // namespace doorzone::content
