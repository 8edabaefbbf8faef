/*
 * Builds tweens and hands them to the current manager. Each transform factory picks an accessor or
 * a rotation mode, a helper makes the pooled core, and Launch tags it with its target, registers
 * it and returns a weak handle. The manager thus owns the tween, and dropping the handle does not
 * stop it. Nothing is read from the transform here, because start values are captured when the
 * tween first runs. The factories and the shortcuts at the end all go through
 * TweenManager::Current(), so a manager must exist before any of them is called.
 */
#include <engine/tween/Tweens.h>

#include "RotationTweener.h"
#include "SequenceCore.h"
#include "ValueTweener.h"

#include <memory>
#include <utility>

namespace engine::tween {
namespace {

using engine::core::Ref;
using engine::core::Transform;

// Common last step of the tween factories. The target is set before registration, so Kill and
// IsTweening can find the tween from the moment it is listed. If no manager runs, Current() throws
// and the core is simply released.
template <class Core>
Tween Launch(std::shared_ptr<Core> core, const TargetId& target) {
    core->target = target;
    // Taken before the move below, which leaves core empty.
    std::weak_ptr<detail::TweenCore> handle = core;
    TweenManager::Current().Register(std::move(core));
    return Tween(std::move(handle));
}

// Holds the transform through a Ref instead of a plain reference, so the tween can notice that the
// object was destroyed and the manager can kill it.
Tween VectorTween(Transform& transform, detail::TransformVector which, glm::vec3 to, float duration) {
    using Core = detail::ValueTweener<glm::vec3, detail::TransformVectorAccess>;
    return Launch(detail::MakeCore<Core>(detail::TransformVectorAccess{Ref<Transform>(transform), which}, to,
                                         static_cast<double>(duration)),
                  TargetId(transform));
}

// Drives one component, with axis 0, 1 or 2 for x, y or z. Each step reads the whole vector,
// replaces that component and writes it back, so MoveX and MoveZ can run together on one
// transform. Two tweens on the same axis both write it, and the one created later wins the frame.
Tween AxisTween(Transform& transform, detail::TransformVector which, int axis, float to, float duration) {
    using Core = detail::ValueTweener<float, detail::TransformAxisAccess>;
    return Launch(detail::MakeCore<Core>(detail::TransformAxisAccess{Ref<Transform>(transform), which, axis},
                                         to, static_cast<double>(duration)),
                  TargetId(transform));
}

Tween RotationTween(Transform& transform, bool local, glm::vec3 euler, RotateMode mode, float duration) {
    return Launch(detail::MakeCore<detail::RotationTweener>(Ref<Transform>(transform), local, euler, mode,
                                                            static_cast<double>(duration)),
                  TargetId(transform));
}

// The glm::quat argument selects the other RotationTweener constructor, which takes no RotateMode.
Tween QuaternionTween(Transform& transform, bool local, glm::quat to, float duration) {
    return Launch(detail::MakeCore<detail::RotationTweener>(Ref<Transform>(transform), local, to,
                                                            static_cast<double>(duration)),
                  TargetId(transform));
}

}  // namespace

Tween Move(Transform& transform, glm::vec3 to, float duration) {
    return VectorTween(transform, detail::TransformVector::Position, to, duration);
}
Tween MoveX(Transform& transform, float to, float duration) {
    return AxisTween(transform, detail::TransformVector::Position, 0, to, duration);
}
Tween MoveY(Transform& transform, float to, float duration) {
    return AxisTween(transform, detail::TransformVector::Position, 1, to, duration);
}
Tween MoveZ(Transform& transform, float to, float duration) {
    return AxisTween(transform, detail::TransformVector::Position, 2, to, duration);
}
Tween LocalMove(Transform& transform, glm::vec3 to, float duration) {
    return VectorTween(transform, detail::TransformVector::LocalPosition, to, duration);
}
Tween LocalMoveX(Transform& transform, float to, float duration) {
    return AxisTween(transform, detail::TransformVector::LocalPosition, 0, to, duration);
}
Tween LocalMoveY(Transform& transform, float to, float duration) {
    return AxisTween(transform, detail::TransformVector::LocalPosition, 1, to, duration);
}
Tween LocalMoveZ(Transform& transform, float to, float duration) {
    return AxisTween(transform, detail::TransformVector::LocalPosition, 2, to, duration);
}

Tween Rotate(Transform& transform, glm::vec3 euler, float duration, RotateMode mode) {
    return RotationTween(transform, false, euler, mode, duration);
}
Tween RotateQuaternion(Transform& transform, glm::quat to, float duration) {
    return QuaternionTween(transform, false, to, duration);
}
Tween LocalRotate(Transform& transform, glm::vec3 euler, float duration, RotateMode mode) {
    return RotationTween(transform, true, euler, mode, duration);
}
Tween LocalRotateQuaternion(Transform& transform, glm::quat to, float duration) {
    return QuaternionTween(transform, true, to, duration);
}

Tween Scale(Transform& transform, glm::vec3 to, float duration) {
    return VectorTween(transform, detail::TransformVector::LocalScale, to, duration);
}
// A uniform 2 becomes (2, 2, 2) and runs as one vector tween, not as three axis tweens.
Tween Scale(Transform& transform, float uniform, float duration) {
    return Scale(transform, glm::vec3(uniform), duration);
}

// V is deduced from `to` alone, since type_identity_t blocks deduction from the other two
// parameters; this is what lets callers pass plain lambdas. To(get, set, 1.0f, 0.5f) makes V
// float. The tween starts without a target, so Kill by target can't reach it until SetTarget is
// called.
template <TweenValue V>
Tween To(std::type_identity_t<std::function<V()>> getter, std::type_identity_t<std::function<void(V)>> setter,
         V to, float duration) {
    using Core = detail::ValueTweener<V, detail::FunctionAccess<V>>;
    return Launch(detail::MakeCore<Core>(detail::FunctionAccess<V>{std::move(getter), std::move(setter)}, to,
                                         static_cast<double>(duration)),
                  TargetId());
}

// The template's body is visible only in this source file, so each type allowed by TweenValue
// needs an instantiation here. A type added to the concept alone would compile at the call and
// then fail to link.
template Tween To<float>(std::function<float()>, std::function<void(float)>, float, float);
template Tween To<glm::vec2>(std::function<glm::vec2()>, std::function<void(glm::vec2)>, glm::vec2, float);
template Tween To<glm::vec3>(std::function<glm::vec3()>, std::function<void(glm::vec3)>, glm::vec3, float);
template Tween To<glm::vec4>(std::function<glm::vec4()>, std::function<void(glm::vec4)>, glm::vec4, float);

// Does not use Launch, as a sequence starts without a target and returns a Sequence handle. It is
// registered while still empty and closes to new items once it has run, hence the need to fill it
// in the same frame.
Sequence NewSequence() {
    auto core = detail::MakeCore<detail::SequenceCore>();
    std::weak_ptr<detail::TweenCore> handle = core;
    TweenManager::Current().Register(std::move(core));
    return Sequence(std::move(handle));
}

namespace detail {

// Called by the manager's constructor. The cores made here are never registered or started, so the
// null transform and the empty functions are never used.
void WarmTweenStorage() {
    // One of each kind, made and dropped: each size class takes its first batch of blocks now.
    const Ref<Transform> nobody(nullptr);
    MakeCore<ValueTweener<glm::vec3, TransformVectorAccess>>(
        TransformVectorAccess{nobody, TransformVector::Position}, glm::vec3(0.0f), 0.0);
    MakeCore<ValueTweener<float, TransformAxisAccess>>(
        TransformAxisAccess{nobody, TransformVector::Position, 0}, 0.0f, 0.0);
    MakeCore<RotationTweener>(nobody, false, glm::vec3(0.0f), RotateMode::Fast, 0.0);
    // A sequence's list of items grows through a few sizes as the frame that starts it appends them.
    const auto sequence = MakeCore<SequenceCore>();
    // Eight items push the vector through its early reallocations, for example capacities 1, 2, 4
    // and 8 where it doubles.
    for (int i = 0; i < 8; ++i) {
        sequence->InsertCallback(0.0, {});
    }
    MakeCore<ValueTweener<float, FunctionAccess<float>>>(FunctionAccess<float>{}, 0.0f, 0.0);
}

}  // namespace detail

int KillAll(bool complete) {
    return TweenManager::Current().KillAll(complete);
}
int Kill(TargetId target, bool complete) {
    return TweenManager::Current().Kill(target, complete);
}
int Complete(TargetId target) {
    return TweenManager::Current().Complete(target);
}
// Throws like the other shortcuts when no manager runs, instead of returning false; code that may
// run without one should test TryCurrent() first.
bool IsTweening(TargetId target) {
    return TweenManager::Current().IsTweening(target);
}
Ease DefaultEase() {
    return TweenManager::Current().defaultEase();
}
void SetDefaultEase(Ease ease) {
    TweenManager::Current().SetDefaultEase(ease);
}

}  // namespace engine::tween
