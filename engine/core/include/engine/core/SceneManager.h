#pragma once

#include <engine/core/AsyncOperation.h>
#include <engine/core/Callbacks.h>
#include <engine/core/Scene.h>

#include <deque>
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <vector>

namespace engine::core {

class Engine;

enum class LoadMode { Single, Additive };

// Named scene builders and the loaded scenes. Asynchronous operations run one at a time in request order,
// advanced in the Routines stage: an operation takes operationFrames() Routines stages (default 2) counted
// from the first one after the request; its progress rises by 1/operationFrames() per stage; on the last
// one the work happens (builder run, or objects destroyed) and completion is reported in that same stage.
class SceneManager {
  public:
    using Builder = std::function<void(Scene&)>;

    explicit SceneManager(Engine& engine);
    ~SceneManager();
    SceneManager(const SceneManager&) = delete;
    SceneManager& operator=(const SceneManager&) = delete;

    // Registers (or replaces) the builder of scene `name`. Objects the builder creates without a parent
    // become roots of the new scene; their Awake/OnEnable run after the builder returns.
    void RegisterScene(std::string name, Builder builder);
    bool HasScene(const std::string& name) const;

    // Loads `name` over the coming frames. Single unloads every other loaded scene (not the persistent one)
    // and makes the new one active; Additive keeps them and the active scene. An unknown name gives a failed
    // operation and a logged error.
    std::shared_ptr<AsyncOperation> LoadSceneAsync(const std::string& name, LoadMode mode = LoadMode::Single);
    // Loads at once; nullptr (and a logged error) for an unknown name.
    Scene* LoadScene(const std::string& name, LoadMode mode = LoadMode::Single);
    // Unloads over the coming frames: sceneUnloading, then every object destroyed (OnDisable, OnDestroy),
    // then sceneUnloaded. Fails (logged) for a scene that is not loaded, already queued for unloading, the
    // persistent scene, or the last loaded scene.
    std::shared_ptr<AsyncOperation> UnloadSceneAsync(const std::string& name);
    std::shared_ptr<AsyncOperation> UnloadSceneAsync(Scene& scene);
    // Queues a pass that lets every layer drop assets nothing refers to any more (releasingUnusedAssets runs
    // in the completing stage, then completion is reported). Takes operationFrames() like the others.
    std::shared_ptr<AsyncOperation> UnloadUnusedAssetsAsync();

    // Where GameObject::Create puts root objects. Always a loaded scene except during a Single load's swap.
    Scene& GetActiveScene() const;
    // False (nothing changes) for a scene that is not loaded or is the persistent scene.
    bool SetActiveScene(Scene& scene);
    // Loaded scenes, in load order, without the persistent scene.
    int sceneCount() const { return static_cast<int>(loaded_.size()); }
    // Precondition: 0 <= index < sceneCount().
    Scene& GetSceneAt(int index) const;
    // First loaded scene named `name`, or nullptr.
    Scene* GetSceneByName(const std::string& name) const;
    // The "DontDestroyOnLoad" scene; never unloaded, never active.
    Scene& persistentScene() const { return *persistent_; }

    // Number of Routines stages one operation takes (at least 1).
    int operationFrames() const { return operationFrames_; }
    void SetOperationFrames(int frames);
    // True while an operation is queued or running.
    bool busy() const { return !queue_.empty(); }

    // After a scene's objects are awake and enabled.
    Callbacks<Scene&, LoadMode> sceneLoaded{"SceneManager.sceneLoaded"};
    // Before a scene's objects are destroyed (scene contexts dispose here).
    Callbacks<Scene&> sceneUnloading{"SceneManager.sceneUnloading"};
    // After a scene's objects are gone.
    Callbacks<Scene&> sceneUnloaded{"SceneManager.sceneUnloaded"};
    // (previous, next) whenever the active scene changes.
    Callbacks<Scene&, Scene&> activeSceneChanged{"SceneManager.activeSceneChanged"};
    // Layers that cache assets (clips, textures) release the unreferenced ones here.
    Callbacks<> releasingUnusedAssets{"SceneManager.releasingUnusedAssets"};

    // Engine internals.
    Scene* buildingScene() const { return building_; }
    Scene& TargetForNewRoots() const;
    void AdvanceOperations();
    // Teardown: drops every callback unrun, then destroys all objects of all scenes.
    void UnloadEverything();

  private:
    struct Operation;

    Scene& BuildScene(const std::string& name, LoadMode mode);
    void UnloadNow(Scene& scene);
    void ChangeActive(Scene* next);
    std::shared_ptr<AsyncOperation> Failed(std::string error);

    Engine& engine_;
    // Declared before the scenes: the constructor hands the first handles out of it.
    int nextHandle_ = 1;
    std::map<std::string, Builder, std::less<>> builders_;
    std::vector<Scene*> loaded_;
    std::vector<std::unique_ptr<Scene>> scenes_;
    std::unique_ptr<Scene> persistent_;
    Scene* active_ = nullptr;
    Scene* lastActive_ = nullptr;
    Scene* building_ = nullptr;
    std::deque<std::unique_ptr<Operation>> queue_;
    int operationFrames_ = 2;
};

}  // namespace engine::core
