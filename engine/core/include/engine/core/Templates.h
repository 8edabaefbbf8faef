#pragma once

#include <engine/core/Callbacks.h>

#include <glm/glm.hpp>
#include <glm/gtc/quaternion.hpp>

#include <functional>
#include <map>
#include <memory>
#include <string>
#include <vector>

namespace engine::core {

class GameObject;
class Transform;

// Named builder functions that construct a fresh object tree (the game's "prefabs").
class Templates {
  public:
    using Builder = std::function<void(GameObject& root)>;
    using Hook = std::function<void(GameObject& root)>;

    // Registers (or replaces) template `name`. The builder fills a new root object named `name`.
    void Register(std::string name, Builder builder);
    bool Has(const std::string& name) const;
    std::vector<std::string> names() const;

    // Builds template `name`: a new root at local position 0 and identity rotation under `parent` (else in
    // the active scene), filled by the builder, then passed to every instantiate hook; only then do Awake
    // and OnEnable of the tree run. Throws std::invalid_argument for an unknown name; a builder that throws
    // leaves nothing behind and its error is rethrown as std::runtime_error.
    GameObject& Instantiate(const std::string& name, Transform* parent = nullptr);
    // As above, then places the root at world `position` and `rotation` before the hooks run.
    GameObject& Instantiate(const std::string& name, const glm::vec3& position, const glm::quat& rotation,
                            Transform* parent = nullptr);

    // Hooks see the complete tree while it is still inactive in hierarchy: look up behaviours with
    // includeInactive = true. A hook that throws is logged; the others still run.
    CallbackId AddInstantiateHook(Hook hook);
    bool RemoveInstantiateHook(CallbackId id);

  private:
    GameObject& Build(const std::string& name, Transform* parent, const glm::vec3* position,
                      const glm::quat* rotation);

    // Shared: a build holds its builder while the builder may replace the entry.
    std::map<std::string, std::shared_ptr<const Builder>, std::less<>> builders_;
    Callbacks<GameObject&> hooks_{"Templates.instantiateHook"};
};

}  // namespace engine::core
