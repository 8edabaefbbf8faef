#pragma once

#include <engine/core/Transform.h>
#include <engine/tween/Ease.h>
#include <engine/tween/LoopType.h>
#include <engine/tween/RotateMode.h>
#include <engine/tween/Sequence.h>
#include <engine/tween/TargetId.h>
#include <engine/tween/Tween.h>
#include <engine/tween/TweenManager.h>

#include <glm/glm.hpp>
#include <glm/gtc/quaternion.hpp>

#include <concepts>
#include <functional>
#include <type_traits>

// Making tweens. Every factory registers the new tween with TweenManager::Current() (throwing
// std::logic_error when none runs); it starts playing at once and captures its start values when it first
// runs. Durations are seconds. Transform tweens target and link their transform: Kill(transform) stops
// them, and destroying the object stops them silently.
namespace engine::tween {

// World position.
Tween Move(engine::core::Transform& transform, glm::vec3 to, float duration);
// One axis of the world position; the other axes stay free for other tweens.
Tween MoveX(engine::core::Transform& transform, float to, float duration);
Tween MoveY(engine::core::Transform& transform, float to, float duration);
Tween MoveZ(engine::core::Transform& transform, float to, float duration);
Tween LocalMove(engine::core::Transform& transform, glm::vec3 to, float duration);
Tween LocalMoveX(engine::core::Transform& transform, float to, float duration);
Tween LocalMoveY(engine::core::Transform& transform, float to, float duration);
Tween LocalMoveZ(engine::core::Transform& transform, float to, float duration);

// World rotation toward Euler angles in degrees (or, for the Add modes, by them).
Tween Rotate(engine::core::Transform& transform, glm::vec3 euler, float duration,
             RotateMode mode = RotateMode::Fast);
// World rotation toward an orientation, by the shortest way.
Tween RotateQuaternion(engine::core::Transform& transform, glm::quat to, float duration);
// Local rotation; WorldAxisAdd turns about the parent's axes here.
Tween LocalRotate(engine::core::Transform& transform, glm::vec3 euler, float duration,
                  RotateMode mode = RotateMode::Fast);
Tween LocalRotateQuaternion(engine::core::Transform& transform, glm::quat to, float duration);

// Local scale.
Tween Scale(engine::core::Transform& transform, glm::vec3 to, float duration);
Tween Scale(engine::core::Transform& transform, float uniform, float duration);

// The values a getter/setter tween can drive (a colour is a glm::vec4).
template <class V>
concept TweenValue = std::same_as<V, float> || std::same_as<V, glm::vec2> || std::same_as<V, glm::vec3> ||
    std::same_as<V, glm::vec4>;

// Any value through a getter and a setter, from the getter's value when the tween starts to `to`. Give it
// SetTarget/SetLink when the value belongs to an object that may go away.
template <TweenValue V>
Tween To(std::type_identity_t<std::function<V()>> getter, std::type_identity_t<std::function<void(V)>> setter,
         V to, float duration);

// An empty sequence, playing; fill it in this frame.
Sequence NewSequence();

// Shortcuts to TweenManager::Current().
int KillAll(bool complete = false);
int Kill(TargetId target, bool complete = false);
int Complete(TargetId target);
bool IsTweening(TargetId target);
Ease DefaultEase();
void SetDefaultEase(Ease ease);

}  // namespace engine::tween
