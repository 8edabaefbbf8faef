#pragma once

#include <engine/core/Behaviour.h>
#include <engine/core/BehaviourCast.h>
#include <engine/core/Object.h>
#include <engine/core/Transform.h>

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <type_traits>
#include <utility>
#include <vector>

namespace engine::core {

class Scene;

// A node of a scene: name, tag, layer, active flag, an owned Transform and owned behaviours. Its children
// are owned through the transform; a scene owns its root objects. Create one with GameObject::Create.
class GameObject final : public Object {
    struct Key {};

  public:
    // New active object named `name`: under `parent` (in the parent's scene), else a root of the scene being
    // built (inside a scene builder) or of the active scene. Main thread only; needs a live Engine.
    static GameObject& Create(std::string name = "GameObject", Transform* parent = nullptr);
    // First object active in hierarchy named `name`, over loaded scenes in FindObjectsOfType order.
    static GameObject* Find(std::string_view name);
    // First object active in hierarchy with tag `tag`.
    static GameObject* FindWithTag(std::string_view tag);

    GameObject(Key, std::string name);
    ~GameObject() override;

    const std::string& name() const { return name_; }
    void SetName(std::string name) { name_ = std::move(name); }
    const std::string& tag() const { return *tag_; }
    void SetTag(std::string tag);
    bool CompareTag(std::string_view tag) const { return *tag_ == tag; }
    int layer() const { return layer_; }
    void SetLayer(int layer) { layer_ = layer; }

    bool activeSelf() const { return activeSelf_; }
    // Active itself and every ancestor active; false while its template or scene is still being built.
    bool activeInHierarchy() const { return activeInHierarchy_; }
    // Runs Awake/OnEnable/OnDisable of the subtree at once, parent before children.
    void SetActive(bool active);

    Transform& transform() { return transform_; }
    const Transform& transform() const { return transform_; }
    // The scene holding this object (for a child, its root's scene).
    Scene& scene() const { return *scene_; }
    // True once Destroy was called on it or an ancestor.
    bool isDestroyRequested() const { return destroyRequested_; }

    // Attaches a new T(args...). If the object is active in hierarchy, T's Awake then OnEnable run before
    // this returns; otherwise they run when it becomes active.
    template <class T, class... Args>
    T& AddComponent(Args&&... args);
    // First behaviour that is a T, in the order added; nullptr when none.
    template <class T>
    T* GetComponent() const;
    template <class T>
    std::vector<T*> GetComponents() const;
    // Depth-first pre-order, itself first; without includeInactive, objects inactive in hierarchy are
    // skipped.
    template <class T>
    T* GetComponentInChildren(bool includeInactive = false) const;
    template <class T>
    std::vector<T*> GetComponentsInChildren(bool includeInactive = false) const;
    // Itself first, then each ancestor up to the root.
    template <class T>
    T* GetComponentInParent(bool includeInactive = false) const;

    // Every attached behaviour, in the order added (including those marked for destruction).
    const std::vector<std::unique_ptr<Behaviour>>& behaviours() const { return behaviours_; }

  private:
    friend class Transform;
    friend class Scene;
    friend class SceneManager;
    friend class Templates;
    friend class detail::Lifecycle;
    friend void DontDestroyOnLoad(GameObject& object);

    class ConstructionScope {
      public:
        explicit ConstructionScope(GameObject& owner);
        ~ConstructionScope();

      private:
        GameObject* previous_;
    };

    void AttachBehaviour(Behaviour& behaviour, std::uint8_t frameHooks);
    template <class T>
    void CollectInChildren(bool includeInactive, std::vector<T*>& out, bool firstOnly) const;

    std::string name_;
    // Shared: a game has a handful of tags and a level tens of thousands of objects.
    const std::string* tag_;
    int layer_ = 0;
    bool activeSelf_ = true;
    bool activeInHierarchy_ = false;
    bool suspended_ = false;
    bool destroyRequested_ = false;
    bool destroying_ = false;
    Scene* scene_ = nullptr;
    Transform transform_;
    std::vector<std::unique_ptr<Behaviour>> behaviours_;
};

// Requests destruction at the end of the current frame (or of the next frame when called between frames):
// then OnDisable runs for the whole subtree, parent first, then OnDestroy likewise, then everything is
// deleted. Repeated calls are harmless.
void Destroy(GameObject& object);
void Destroy(Behaviour& behaviour);
// Destroys at once, with the same callbacks; for tests and teardown.
void DestroyImmediate(GameObject& object);
void DestroyImmediate(Behaviour& behaviour);
// Moves a root object (and its subtree) into the persistent scene that survives scene unloads. A non-root
// object is left where it is, with a logged warning.
void DontDestroyOnLoad(GameObject& object);

namespace detail {
// Visits every object: loaded scenes in load order, then the persistent scene; roots in order; depth-first
// pre-order. Without includeInactive, subtrees inactive in hierarchy are skipped. Stops when visit is false.
void VisitObjects(bool includeInactive, const std::function<bool(GameObject&)>& visit);
}  // namespace detail

// Every behaviour of type T in VisitObjects order, and within an object in the order added.
template <class T>
std::vector<T*> FindObjectsOfType(bool includeInactive = false) {
    std::vector<T*> found;
    detail::VisitObjects(includeInactive, [&found](GameObject& object) {
        for (const auto& behaviour : object.behaviours()) {
            if (auto* match = BehaviourCast<T>(behaviour.get())) {
                found.push_back(match);
            }
        }
        return true;
    });
    return found;
}

// The first of FindObjectsOfType, or nullptr.
template <class T>
T* FindObjectOfType(bool includeInactive = false) {
    T* found = nullptr;
    detail::VisitObjects(includeInactive, [&found](GameObject& object) {
        for (const auto& behaviour : object.behaviours()) {
            if (auto* match = BehaviourCast<T>(behaviour.get())) {
                found = match;
                return false;
            }
        }
        return true;
    });
    return found;
}

template <class T, class... Args>
T& GameObject::AddComponent(Args&&... args) {
    static_assert(std::is_base_of_v<Behaviour, T>, "components derive from Behaviour");
    std::unique_ptr<T> created;
    {
        ConstructionScope scope(*this);
        created = std::make_unique<T>(std::forward<Args>(args)...);
    }
    T& result = *created;
    // Objects mostly carry a few behaviours: room for four at once spares the regrowth one at a time.
    if (behaviours_.empty()) {
        behaviours_.reserve(4);
    }
    behaviours_.push_back(std::move(created));
    AttachBehaviour(result, Behaviour::FrameHooksOf<T>());
    return result;
}

template <class T>
T* GameObject::GetComponent() const {
    for (const auto& behaviour : behaviours_) {
        if (auto* match = BehaviourCast<T>(behaviour.get())) {
            return match;
        }
    }
    return nullptr;
}

template <class T>
std::vector<T*> GameObject::GetComponents() const {
    std::vector<T*> found;
    for (const auto& behaviour : behaviours_) {
        if (auto* match = BehaviourCast<T>(behaviour.get())) {
            found.push_back(match);
        }
    }
    return found;
}

template <class T>
void GameObject::CollectInChildren(bool includeInactive, std::vector<T*>& out, bool firstOnly) const {
    if (!includeInactive && !activeInHierarchy_) {
        return;
    }
    for (const auto& behaviour : behaviours_) {
        if (auto* match = BehaviourCast<T>(behaviour.get())) {
            out.push_back(match);
            if (firstOnly) {
                return;
            }
        }
    }
    for (std::size_t i = 0; i < transform_.childCount(); ++i) {
        transform_.GetChild(i).gameObject().CollectInChildren(includeInactive, out, firstOnly);
        if (firstOnly && !out.empty()) {
            return;
        }
    }
}

template <class T>
T* GameObject::GetComponentInChildren(bool includeInactive) const {
    std::vector<T*> found;
    CollectInChildren(includeInactive, found, true);
    return found.empty() ? nullptr : found.front();
}

template <class T>
std::vector<T*> GameObject::GetComponentsInChildren(bool includeInactive) const {
    std::vector<T*> found;
    CollectInChildren(includeInactive, found, false);
    return found;
}

template <class T>
T* GameObject::GetComponentInParent(bool includeInactive) const {
    for (const Transform* at = &transform_; at != nullptr; at = at->parent()) {
        const GameObject& object = at->gameObject();
        if (!includeInactive && !object.activeInHierarchy()) {
            continue;
        }
        if (T* match = object.GetComponent<T>()) {
            return match;
        }
    }
    return nullptr;
}

template <class T>
T* Behaviour::GetComponent() const {
    return gameObject().GetComponent<T>();
}

template <class T>
std::vector<T*> Behaviour::GetComponents() const {
    return gameObject().GetComponents<T>();
}

template <class T>
T* Behaviour::GetComponentInChildren(bool includeInactive) const {
    return gameObject().GetComponentInChildren<T>(includeInactive);
}

template <class T>
T* Behaviour::GetComponentInParent(bool includeInactive) const {
    return gameObject().GetComponentInParent<T>(includeInactive);
}

}  // namespace engine::core
