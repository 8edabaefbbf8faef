#pragma once

#include "TweenCore.h"

#include <engine/core/Ref.h>
#include <engine/core/Transform.h>

#include <glm/glm.hpp>

#include <functional>
#include <utility>

namespace engine::tween::detail {

// A tween of one value from wherever it is when the tween starts to `end`. `Access` reads and writes the
// value: `V Get()`, `void Set(const V&)`, `bool Alive() const`.
template <class V, class Access>
class ValueTweener final : public TweenCore {
  public:
    ValueTweener(Access access, V end, double seconds) : access_(std::move(access)), end_(end) {
        duration = seconds;
    }

    bool TargetsAlive() const override { return TweenCore::TargetsAlive() && access_.Alive(); }

  protected:
    void Startup() override {
        start_ = access_.Get();
        change_ = end_ - start_;
    }
    void Apply(double loopTime, int loopIndex) override {
        float amount = EasedFraction(loopTime);
        if (loopType == LoopType::Incremental) {
            amount += static_cast<float>(loopIndex);
        }
        access_.Set(start_ + change_ * amount);
    }
    void Rewind() override { access_.Set(start_); }

  private:
    Access access_;
    V end_;
    V start_{};
    V change_{};
};

// A value reached through a getter and a setter.
template <class V>
struct FunctionAccess {
    std::function<V()> get;
    std::function<void(V)> set;

    V Get() const { return get(); }
    void Set(const V& value) const { set(value); }
    bool Alive() const { return true; }
};

// Which vector of a transform a tween drives.
enum class TransformVector { Position, LocalPosition, LocalScale };

struct TransformVectorAccess {
    engine::core::Ref<engine::core::Transform> transform;
    TransformVector which;

    glm::vec3 Get() const {
        const engine::core::Transform* t = transform.Get();
        if (t == nullptr) {
            return glm::vec3(0.0f);
        }
        switch (which) {
            case TransformVector::Position:
                return t->position();
            case TransformVector::LocalPosition:
                return t->localPosition();
            case TransformVector::LocalScale:
                break;
        }
        return t->localScale();
    }
    void Set(const glm::vec3& value) const {
        engine::core::Transform* t = transform.Get();
        if (t == nullptr) {
            return;
        }
        switch (which) {
            case TransformVector::Position:
                t->SetPosition(value);
                return;
            case TransformVector::LocalPosition:
                t->SetLocalPosition(value);
                return;
            case TransformVector::LocalScale:
                t->SetLocalScale(value);
                return;
        }
    }
    bool Alive() const { return static_cast<bool>(transform); }
};

// One axis of a transform's position; the other axes keep whatever they hold at each step, so several
// single-axis tweens can run on one transform at the same time.
struct TransformAxisAccess {
    engine::core::Ref<engine::core::Transform> transform;
    TransformVector which;
    int axis;

    float Get() const { return TransformVectorAccess{transform, which}.Get()[axis]; }
    void Set(const float& value) const {
        const TransformVectorAccess vector{transform, which};
        glm::vec3 current = vector.Get();
        current[axis] = value;
        vector.Set(current);
    }
    bool Alive() const { return static_cast<bool>(transform); }
};

}  // namespace engine::tween::detail
