/*
 * Holds a scene's identity and owns its root objects; the root query returns a separate list of
 * non-owning pointers, unaffected by later changes.
 */
#include <engine/core/GameObject.h>
#include <engine/core/Scene.h>

namespace engine::core {

Scene::Scene(std::string name, int handle, bool persistent)
    : name_(std::move(name)), handle_(handle), persistent_(persistent) {}

Scene::~Scene() = default;

std::vector<GameObject*> Scene::GetRootGameObjects() const {
    std::vector<GameObject*> roots;
    roots.reserve(roots_.size());
    for (const auto& root : roots_) {
        roots.push_back(root.get());
    }
    return roots;
}

}  // namespace engine::core
