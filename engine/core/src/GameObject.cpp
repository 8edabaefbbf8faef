/*
 * Creates, finds, activates and destroys game objects, and walks the object trees of the scenes. A
 * parent's child list or a scene's root list owns each created object, so creating or moving one
 * means handing over its unique_ptr and then letting the lifecycle refresh its state. Searches by
 * name or tag go through VisitObjects(), which covers the loaded scenes and then the persistent
 * one.
 */
#include <engine/core/Engine.h>
#include <engine/core/GameObject.h>
#include <engine/core/Log.h>
#include <engine/core/Scene.h>
#include <engine/core/SceneManager.h>

#include "Lifecycle.h"

#include <algorithm>
#include <unordered_set>

namespace engine::core {

// Remembers the owner that was set before, so scopes can nest: when an inner one ends, the outer
// owner is current again.
GameObject::ConstructionScope::ConstructionScope(GameObject& owner)
    : previous_(detail::Lifecycle::constructingOwner()) {
    detail::Lifecycle::SetConstructingOwner(&owner);
}

GameObject::ConstructionScope::~ConstructionScope() {
    detail::Lifecycle::SetConstructingOwner(previous_);
}

namespace {

// Every tag given, kept for the process: objects point at their tag's one copy.
const std::string* InternTag(std::string tag) {
    static std::unordered_set<std::string> tags;
    // The set's elements keep their address when it rehashes, and none is erased, so the pointer
    // holds for the process and equal tags share it.
    return &*tags.insert(std::move(tag)).first;
}

}  // namespace

GameObject::GameObject(Key, std::string name) : name_(std::move(name)), transform_(*this) {
    // Interned once, so creating an untagged object costs no lookup.
    static const std::string* const untagged = InternTag("Untagged");
    tag_ = untagged;
}

void GameObject::SetTag(std::string tag) {
    tag_ = InternTag(std::move(tag));
}

GameObject::~GameObject() {
    // Behaviours first: their destructors may still look at the transform.
    behaviours_.clear();
}

// The object is linked to its owner and its scene first, because the refresh at the end works from
// that place in the hierarchy. A child takes its parent's scene; a root goes where the scene
// manager directs new roots.
GameObject& GameObject::Create(std::string name, Transform* parent) {
    Engine& engine = Engine::Current();
    auto created = std::make_unique<GameObject>(Key{}, std::move(name));
    GameObject& object = *created;
    if (parent != nullptr) {
        object.scene_ = parent->gameObject_->scene_;
        object.transform_.parent_ = parent;
        // Room for a few children at once: templates build thousands of small trees in one frame.
        if (parent->children_.empty()) {
            parent->children_.reserve(4);
        }
        parent->children_.push_back(std::move(created));
    } else {
        Scene& scene = engine.scenes().TargetForNewRoots();
        object.scene_ = &scene;
        scene.roots_.push_back(std::move(created));
    }
    engine.lifecycle().RefreshHierarchy(object);
    return object;
}

GameObject* GameObject::Find(std::string_view name) {
    GameObject* found = nullptr;
    detail::VisitObjects(false, [&](GameObject& object) {
        if (object.name() == name) {
            // Returning false ends the whole walk, so the first match wins. Inactive objects are
            // skipped, and a match in a loaded scene comes before one in the persistent scene.
            found = &object;
            return false;
        }
        return true;
    });
    return found;
}

GameObject* GameObject::FindWithTag(std::string_view tag) {
    GameObject* found = nullptr;
    detail::VisitObjects(false, [&](GameObject& object) {
        if (object.tag() == tag) {
            found = &object;
            return false;
        }
        return true;
    });
    return found;
}

void GameObject::SetActive(bool active) {
    if (activeSelf_ == active) {
        return;
    }
    // Only this object's own flag changes; the refresh works out what that means for the
    // hierarchy.
    activeSelf_ = active;
    Engine::Current().lifecycle().RefreshHierarchy(*this);
}

void GameObject::AttachBehaviour(Behaviour& behaviour, std::uint8_t frameHooks) {
    behaviour.gameObject_ = this;
    behaviour.frameHooks_ = frameHooks;
    // A behaviour added to an object already on its way out takes over that state, before the
    // lifecycle first looks at it.
    behaviour.destroyRequested_ = destroyRequested_;
    behaviour.destroying_ = destroying_;
    Engine::Current().lifecycle().RefreshBehaviour(behaviour);
}

// Passes a request to the lifecycle; the engine flushes destroyed objects after the EndOfFrame
// hooks. DestroyImmediate() does not wait for that.
void Destroy(GameObject& object) {
    Engine::Current().lifecycle().RequestDestroy(object);
}

void Destroy(Behaviour& behaviour) {
    Engine::Current().lifecycle().RequestDestroy(behaviour);
}

void DestroyImmediate(GameObject& object) {
    Engine::Current().lifecycle().DestroyNow(object);
}

void DestroyImmediate(Behaviour& behaviour) {
    Engine::Current().lifecycle().DestroyNow(behaviour);
}

void DontDestroyOnLoad(GameObject& object) {
    if (object.transform().parent() != nullptr) {
        Log().warn("[DontDestroyOnLoad] '{}' is not a root object; it stays in its scene", object.name());
        return;
    }
    Engine& engine = Engine::Current();
    Scene& persistent = engine.scenes().persistentScene();
    Scene& from = *object.scene_;
    if (&from == &persistent) {
        return;
    }
    auto it = std::find_if(from.roots_.begin(), from.roots_.end(),
                           [&object](const std::unique_ptr<GameObject>& o) { return o.get() == &object; });
    if (it == from.roots_.end()) {
        return;
    }
    // Ownership is taken out before the erase, which would otherwise delete the object. The scene
    // is reassigned before the refresh, so the refresh sees the new one.
    std::unique_ptr<GameObject> owned = std::move(*it);
    from.roots_.erase(it);
    persistent.roots_.push_back(std::move(owned));
    detail::Lifecycle::AssignScene(object, persistent);
    engine.lifecycle().RefreshHierarchy(object);
}

namespace detail {
namespace {

bool VisitTree(GameObject& object, bool includeInactive, const std::function<bool(GameObject&)>& visit) {
    if (!includeInactive && !object.activeInHierarchy()) {
        // True means "go on": an inactive object hides its whole subtree, but its siblings are
        // still visited.
        return true;
    }
    if (!visit(object)) {
        return false;
    }
    Transform& transform = object.transform();
    // Indexing with the size read afresh each turn stays valid when `visit` appends a child, where
    // an iterator could dangle. Objects appended this way are visited too.
    for (std::size_t i = 0; i < transform.childCount(); ++i) {
        if (!VisitTree(transform.GetChild(i).gameObject(), includeInactive, visit)) {
            return false;
        }
    }
    return true;
}

bool VisitScene(const Scene& scene, bool includeInactive, const std::function<bool(GameObject&)>& visit) {
    const auto& roots = scene.roots();
    for (std::size_t i = 0; i < roots.size(); ++i) {
        if (!VisitTree(*roots[i], includeInactive, visit)) {
            return false;
        }
    }
    return true;
}

}  // namespace

// Depth first, parents before children, in scene load order. A visit that returns false also skips
// the remaining scenes, the persistent one included.
void VisitObjects(bool includeInactive, const std::function<bool(GameObject&)>& visit) {
    SceneManager& scenes = Engine::Current().scenes();
    for (int i = 0; i < scenes.sceneCount(); ++i) {
        if (!VisitScene(scenes.GetSceneAt(i), includeInactive, visit)) {
            return;
        }
    }
    VisitScene(scenes.persistentScene(), includeInactive, visit);
}

}  // namespace detail
}  // namespace engine::core
