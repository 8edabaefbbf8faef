#pragma once

#include <memory>
#include <string>
#include <vector>

namespace engine::core {

class GameObject;
class SceneManager;
namespace detail {
class Lifecycle;
}

// A loaded set of root objects. Scene objects stay valid (isLoaded() false) after unloading until the
// engine is destroyed, so a Scene& or Scene* kept by another layer never dangles.
class Scene {
  public:
    ~Scene();
    Scene(const Scene&) = delete;
    Scene& operator=(const Scene&) = delete;

    const std::string& name() const { return name_; }
    // Unique per engine; distinguishes two loads of the same name.
    int handle() const { return handle_; }
    // True after its builder has run and until it starts unloading.
    bool isLoaded() const { return loaded_; }
    // True only for the "DontDestroyOnLoad" scene.
    bool isPersistent() const { return persistent_; }
    std::vector<GameObject*> GetRootGameObjects() const;
    std::size_t rootCount() const { return roots_.size(); }
    // The owned roots, in sibling order.
    const std::vector<std::unique_ptr<GameObject>>& roots() const { return roots_; }

  private:
    friend class SceneManager;
    friend class GameObject;
    friend class Transform;
    friend class detail::Lifecycle;
    friend void DontDestroyOnLoad(GameObject& object);

    Scene(std::string name, int handle, bool persistent);

    std::string name_;
    int handle_;
    bool persistent_;
    bool loaded_ = false;
    bool building_ = false;
    bool unloadQueued_ = false;
    std::vector<std::unique_ptr<GameObject>> roots_;
};

}  // namespace engine::core
