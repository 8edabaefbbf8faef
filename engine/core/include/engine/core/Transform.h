#pragma once

#include <engine/core/Object.h>

#include <glm/glm.hpp>
#include <glm/gtc/quaternion.hpp>

#include <cassert>
#include <cstdint>
#include <memory>
#include <string_view>
#include <vector>

namespace engine::core {

class GameObject;
namespace detail {
class Lifecycle;
}

enum class Space { World, Self };

class Transform;

// Hears of changes to the transforms it watches (Transform::SetWatcher), so a cache can skip the unchanged
// ones without reading them. Main thread only. The calls come from inside the change: record, do not move
// transforms there.
class TransformWatcher {
  public:
    // `transform` (or an ancestor) changed while `transform` was clean, i.e. for the first time since its
    // world values were last read (any getter, e.g. version(), re-arms it).
    virtual void TransformChanged(Transform& transform) = 0;
    // `transform` is being deleted; it must not be used after this returns.
    virtual void TransformDeleted(Transform& transform) = 0;

    virtual ~TransformWatcher() = default;
};

// Position, rotation and scale of a GameObject, and its place in the hierarchy. Axes: x right, y up,
// z forward. Euler angles are degrees applied about z, then x, then y (rotation = Ry * Rx * Rz), so +90
// about y turns +z into +x. World values are cached and recomputed lazily after a change up the chain.
class Transform final : public Object {
  public:
    ~Transform() override;

    GameObject& gameObject() const { return *gameObject_; }

    // Quaternion of Euler angles in degrees (Ry * Rx * Rz).
    static glm::quat Euler(glm::vec3 degrees);
    // Euler angles in degrees, each in [0, 360), that Euler() maps back to `rotation`.
    static glm::vec3 ToEuler(const glm::quat& rotation);

    const glm::vec3& localPosition() const { return localPosition_; }
    void SetLocalPosition(const glm::vec3& position);
    const glm::quat& localRotation() const { return localRotation_; }
    void SetLocalRotation(const glm::quat& rotation);
    const glm::vec3& localScale() const { return localScale_; }
    void SetLocalScale(const glm::vec3& scale);
    glm::vec3 localEulerAngles() const { return ToEuler(localRotation_); }
    void SetLocalEulerAngles(const glm::vec3& degrees) { SetLocalRotation(Euler(degrees)); }
    // Sets both with one invalidation.
    void SetLocalPositionAndRotation(const glm::vec3& position, const glm::quat& rotation);

    glm::vec3 position() const;
    void SetPosition(const glm::vec3& position);
    glm::quat rotation() const;
    void SetRotation(const glm::quat& rotation);
    glm::vec3 eulerAngles() const { return ToEuler(rotation()); }
    void SetEulerAngles(const glm::vec3& degrees) { SetRotation(Euler(degrees)); }
    void SetPositionAndRotation(const glm::vec3& position, const glm::quat& rotation);
    // Product of the local scales up the chain (exact only without rotated non-uniform scales).
    glm::vec3 lossyScale() const;

    // World directions of the local +z, +x and +y axes.
    glm::vec3 forward() const;
    glm::vec3 right() const;
    glm::vec3 up() const;

    const glm::mat4& localToWorldMatrix() const;
    // Differs from any earlier value once the world matrix may have changed (a change here or up the chain);
    // setting a value equal to the current one is no change. Values are never reused, not even by another
    // transform, so (transform, version) names one state. Lets caches skip unmoved objects cheaply.
    std::uint64_t version() const {
        if (dirty_) {
            UpdateWorld();
        }
        return version_;
    }
    // One watcher per transform; nullptr stops the calls. Taking a slot another watcher holds is a bug (the
    // first would silently stop hearing), asserted: the other lets go first.
    void SetWatcher(TransformWatcher* watcher) {
        assert((watcher == nullptr || watcher_ == nullptr || watcher_ == watcher) &&
               "the transform already has another watcher");
        watcher_ = watcher;
    }
    TransformWatcher* watcher() const { return watcher_; }
    // A second slot with the same calls, for an engine layer that mirrors transforms into a world of its own
    // (the physics), so that it never takes the first slot from a game cache. Heard after the first one.
    void SetMirrorWatcher(TransformWatcher* watcher) { mirrorWatcher_ = watcher; }
    TransformWatcher* mirrorWatcher() const { return mirrorWatcher_; }
    // Worked out at each call: kept, it would double what a transform holds of matrices, and a level has
    // tens of thousands of transforms that are never asked.
    glm::mat4 worldToLocalMatrix() const;
    glm::vec3 TransformPoint(const glm::vec3& point) const;
    // Rotates a direction from local to world space (scale ignored).
    glm::vec3 TransformDirection(const glm::vec3& direction) const;
    glm::vec3 InverseTransformPoint(const glm::vec3& point) const;
    glm::vec3 InverseTransformDirection(const glm::vec3& direction) const;

    // Space::Self applies the rotation after the current local one, Space::World before the world one.
    void Rotate(const glm::vec3& eulerDegrees, Space space = Space::Self);
    void Rotate(const glm::vec3& axis, float degrees, Space space = Space::Self);
    // Moves by `translation`, given in local axes (Self) or world axes (World).
    void Translate(const glm::vec3& translation, Space space = Space::Self);
    // Turns +z toward `target` with +y as close to `worldUp` as possible; no change when target == position.
    void LookAt(const glm::vec3& target, const glm::vec3& worldUp = glm::vec3(0.0f, 1.0f, 0.0f));
    void LookAt(const Transform& target, const glm::vec3& worldUp = glm::vec3(0.0f, 1.0f, 0.0f));

    // nullptr for a root object.
    Transform* parent() const { return parent_; }
    // Re-parents; nullptr makes it a root of its current scene. A parent in another scene moves the subtree
    // there. Making an object its own descendant is refused with a logged error.
    void SetParent(Transform* parent, bool worldPositionStays = true);
    Transform& root();
    bool IsChildOf(const Transform& ancestor) const;  // true for itself too
    std::size_t childCount() const { return children_.size(); }
    // Precondition: index < childCount().
    Transform& GetChild(std::size_t index) const;
    // Direct child by name, or a path "a/b/c" of names; inactive children count. nullptr when absent.
    Transform* Find(std::string_view path) const;
    // Index among its siblings (scene roots for a root object).
    std::size_t GetSiblingIndex() const;
    // Clamped to the valid range.
    void SetSiblingIndex(std::size_t index);
    void SetAsFirstSibling() { SetSiblingIndex(0); }
    void SetAsLastSibling();

  private:
    friend class GameObject;
    friend class Scene;
    friend class SceneManager;
    friend class detail::Lifecycle;

    explicit Transform(GameObject& owner);
    void MarkDirty();
    void UpdateWorld() const;
    std::vector<std::unique_ptr<GameObject>>& Siblings() const;

    // The fields a cache checks every frame (version, dirty) share the first cache line.
    GameObject* gameObject_;
    Transform* parent_ = nullptr;
    std::uint64_t version_ = 0;
    mutable bool dirty_ = true;
    TransformWatcher* watcher_ = nullptr;
    TransformWatcher* mirrorWatcher_ = nullptr;
    std::vector<std::unique_ptr<GameObject>> children_;
    glm::vec3 localPosition_{0.0f};
    glm::quat localRotation_{1.0f, 0.0f, 0.0f, 0.0f};
    glm::vec3 localScale_{1.0f};
    mutable glm::mat4 localToWorld_{1.0f};
    mutable glm::quat worldRotation_{1.0f, 0.0f, 0.0f, 0.0f};
};

}  // namespace engine::core
