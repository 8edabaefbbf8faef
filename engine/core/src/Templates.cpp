/*
 * Stores builder functions by name and runs one to make a new GameObject tree. Both Instantiate
 * overloads end in Build, which creates a suspended root, lets the builder fill it, places it,
 * calls the hooks and then lifts the suspension. A failing builder has its partial tree destroyed
 * before the error reaches the caller.
 */
#include <engine/core/Engine.h>
#include <engine/core/GameObject.h>
#include <engine/core/Ref.h>
#include <engine/core/Templates.h>

#include "Lifecycle.h"

#include <stdexcept>

namespace engine::core {

void Templates::Register(std::string name, Builder builder) {
    // Registering a name again replaces its builder; trees already built from the old one are not
    // touched.
    builders_[std::move(name)] = std::make_shared<const Builder>(std::move(builder));
}

bool Templates::Has(const std::string& name) const {
    return builders_.contains(name);
}

std::vector<std::string> Templates::names() const {
    std::vector<std::string> result;
    for (const auto& [name, builder] : builders_) {
        result.push_back(name);
    }
    return result;
}

GameObject& Templates::Instantiate(const std::string& name, Transform* parent) {
    return Build(name, parent, nullptr, nullptr);
}

GameObject& Templates::Instantiate(const std::string& name, const glm::vec3& position,
                                   const glm::quat& rotation, Transform* parent) {
    return Build(name, parent, &position, &rotation);
}

CallbackId Templates::AddInstantiateHook(Hook hook) {
    return hooks_.Add(std::move(hook));
}

bool Templates::RemoveInstantiateHook(CallbackId id) {
    return hooks_.Remove(id);
}

GameObject& Templates::Build(const std::string& name, Transform* parent, const glm::vec3* position,
                             const glm::quat* rotation) {
    auto found = builders_.find(name);
    if (found == builders_.end()) {
        throw std::invalid_argument("[Templates] Can't find template with name: " + name);
    }
    // Held: the builder may register templates and so replace its own entry.
    const std::shared_ptr<const Builder> builder = found->second;
    detail::Lifecycle& lifecycle = Engine::Current().lifecycle();

    GameObject& root = GameObject::Create(name, parent);
    // Suspended: no Awake/OnEnable until the tree is complete and the hooks have run.
    root.suspended_ = true;
    lifecycle.RefreshHierarchy(root);
    // The catch blocks reach the root through this Ref, since the builder may have destroyed it
    // before throwing.
    Ref<GameObject> rootRef(root);
    try {
        (*builder)(root);
    } catch (const std::exception& e) {
        if (GameObject* partial = rootRef.Get()) {
            lifecycle.DestroyNow(*partial);
        }
        // The original exception type is not kept, only its text. Failures in nested templates
        // chain their messages, the outermost template first.
        throw std::runtime_error("[Templates] Building template '" + name + "' failed: " + e.what());
    } catch (...) {
        if (GameObject* partial = rootRef.Get()) {
            lifecycle.DestroyNow(*partial);
        }
        throw std::runtime_error("[Templates] Building template '" + name +
                                 "' failed with an unknown exception");
    }
    // Runs after the builder, so the caller's world pose wins over one the builder set on the
    // root, and before the hooks, which see the final pose.
    if (position != nullptr && rotation != nullptr) {
        root.transform().SetPositionAndRotation(*position, *rotation);
    }
    // A template built inside another template's builder is handed to the hooks with the outer tree.
    bool nested = false;
    // Starts at the parent because the root itself is still suspended here. If A's builder
    // instantiates B under A's root, B skips the hooks and they run once, with A; if it
    // instantiates B with no parent, B gets its own call.
    for (Transform* at = root.transform().parent(); at != nullptr; at = at->parent()) {
        nested = nested || at->gameObject().suspended_;
    }
    if (!nested) {
        hooks_.Invoke(root);
    }
    root.suspended_ = false;
    lifecycle.RefreshHierarchy(root);
    return root;
}

}  // namespace engine::core
