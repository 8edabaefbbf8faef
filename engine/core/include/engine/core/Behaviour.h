#pragma once

#include <engine/core/Object.h>

#include <cstdint>
#include <type_traits>
#include <vector>

namespace engine::core {

class GameObject;
class Transform;
namespace detail {
class Lifecycle;
}

// Base of every script attached to a GameObject (GameObject::AddComponent creates them).
//
// Lifecycle, per behaviour:
// - Awake: once, when its object is first active in hierarchy (even when the behaviour is disabled).
// - OnEnable / OnDisable: on every change of (enabled && object active in hierarchy).
// - Start: once, at the beginning of the first Update stage after it became active and enabled; a behaviour
//   added during the Update stage starts in the next frame.
// - Update / LateUpdate: every frame while started, active and enabled and not marked for destruction. Only
//   behaviours whose class overrides the hook are walked (AddComponent<T> sees it), so an empty hook costs
//   nothing per frame.
// - OnDestroy: when deleted, only if Awake ran.
// An exception escaping a hook is logged with its text and the frame goes on.
class Behaviour : public Object {
  public:
    // gameObject() is already valid inside a derived constructor run by AddComponent.
    Behaviour();
    ~Behaviour() override;

    // The owning object. Only valid for behaviours created by AddComponent.
    GameObject& gameObject() const;
    Transform& transform() const;

    bool enabled() const { return enabled_; }
    // Runs OnEnable/OnDisable at once when the effective state changes.
    void SetEnabled(bool enabled);
    // True between OnEnable and OnDisable.
    bool isActiveAndEnabled() const { return activeAndEnabled_; }
    // True once Destroy was called on this behaviour or its object (it is deleted at the end of the frame).
    bool isDestroyRequested() const;

    // Shortcuts to the owning object's lookups (defined in GameObject.h).
    template <class T>
    T* GetComponent() const;
    template <class T>
    std::vector<T*> GetComponents() const;
    template <class T>
    T* GetComponentInChildren(bool includeInactive = false) const;
    template <class T>
    T* GetComponentInParent(bool includeInactive = false) const;

  protected:
    virtual void Awake() {}
    virtual void OnEnable() {}
    virtual void Start() {}
    virtual void Update() {}
    virtual void LateUpdate() {}
    virtual void OnDisable() {}
    virtual void OnDestroy() {}

  private:
    friend class GameObject;
    friend class detail::Lifecycle;

    enum FrameHook : std::uint8_t { kUpdateHook = 1, kLateUpdateHook = 2 };

    // The per-frame hooks T overrides. An override Behaviour cannot name (protected or private in T) is not
    // accessible here, which also counts as overridden.
    template <class T>
    static constexpr std::uint8_t FrameHooksOf() {
        std::uint8_t hooks = 0;
        if constexpr (requires { &T::Update; }) {
            if constexpr (!std::is_same_v<decltype(&T::Update), void (Behaviour::*)()>) {
                hooks |= kUpdateHook;
            }
        } else {
            hooks |= kUpdateHook;
        }
        if constexpr (requires { &T::LateUpdate; }) {
            if constexpr (!std::is_same_v<decltype(&T::LateUpdate), void (Behaviour::*)()>) {
                hooks |= kLateUpdateHook;
            }
        } else {
            hooks |= kLateUpdateHook;
        }
        return hooks;
    }

    GameObject* gameObject_ = nullptr;
    // Places in the lifecycle's lists (-1: not listed); they make removal O(1).
    std::int32_t updateIndex_ = -1;
    std::int32_t lateUpdateIndex_ = -1;
    std::int32_t startIndex_ = -1;
    std::uint8_t frameHooks_ = kUpdateHook | kLateUpdateHook;
    bool enabled_ = true;
    bool awoken_ = false;
    bool started_ = false;
    bool activeAndEnabled_ = false;
    bool pendingStart_ = false;
    bool destroyRequested_ = false;
    bool destroying_ = false;
};

}  // namespace engine::core

#include <engine/core/GameObject.h>
