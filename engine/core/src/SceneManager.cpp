/*
 * Owns the scenes, builds and unloads them, and tracks which one is active. Async requests are
 * checked at once, then wait in one queue that AdvanceOperations works through from the front, one
 * operation at a time; LoadScene builds straight away and bypasses the queue. scenes_ owns the
 * scenes and keeps them after unloading, while loaded_ and active_ are plain pointers to them.
 * BuildScene and UnloadNow do the work for both routes, running object hooks through the engine's
 * Lifecycle and reporting through the events.
 */
#include <engine/core/Engine.h>
#include <engine/core/GameObject.h>
#include <engine/core/Log.h>
#include <engine/core/Ref.h>
#include <engine/core/SceneManager.h>

#include "Lifecycle.h"

#include <algorithm>
#include <cassert>
#include <exception>

namespace engine::core {

// One queued request. `scene` is set for Unload alone, and `name` stays empty for ReleaseAssets;
// `steps` counts the AdvanceOperations calls spent at the front of the queue.
struct SceneManager::Operation {
    enum class Kind { Load, Unload, ReleaseAssets };
    Kind kind;
    std::string name;
    LoadMode mode;
    Scene* scene;
    std::shared_ptr<AsyncOperation> operation;
    int steps = 0;
};

SceneManager::SceneManager(Engine& engine) : engine_(engine) {
    // In the body: nextHandle_ is declared (so initialised) after persistent_.
    persistent_.reset(new Scene("DontDestroyOnLoad", nextHandle_++, true));
    persistent_->loaded_ = true;
    // Like a fresh editor scene: objects made before Start have somewhere to live.
    scenes_.emplace_back(new Scene("Untitled", nextHandle_++, false));
    Scene& untitled = *scenes_.back();
    untitled.loaded_ = true;
    loaded_.push_back(&untitled);
    active_ = &untitled;
    lastActive_ = &untitled;
}

SceneManager::~SceneManager() = default;

void SceneManager::RegisterScene(std::string name, Builder builder) {
    builders_[std::move(name)] = std::move(builder);
}

bool SceneManager::HasScene(const std::string& name) const {
    return builders_.contains(name);
}

// Callers get an operation that has already failed rather than null, so they can handle every
// result alike.
std::shared_ptr<AsyncOperation> SceneManager::Failed(std::string error) {
    Log().error("{}", error);
    auto operation = std::make_shared<AsyncOperation>();
    operation->Fail(std::move(error));
    return operation;
}

std::shared_ptr<AsyncOperation> SceneManager::LoadSceneAsync(const std::string& name, LoadMode mode) {
    if (!HasScene(name)) {
        return Failed("[SceneManager] Cannot load scene '" + name +
                      "': no scene with that name is registered");
    }
    auto operation = std::make_shared<AsyncOperation>();
    queue_.push_back(
        std::make_unique<Operation>(Operation{Operation::Kind::Load, name, mode, nullptr, operation}));
    return operation;
}

Scene* SceneManager::LoadScene(const std::string& name, LoadMode mode) {
    if (!HasScene(name)) {
        Log().error("[SceneManager] Cannot load scene '{}': no scene with that name is registered", name);
        return nullptr;
    }
    return &BuildScene(name, mode);
}

std::shared_ptr<AsyncOperation> SceneManager::UnloadSceneAsync(const std::string& name) {
    Scene* scene = GetSceneByName(name);
    if (scene == nullptr) {
        return Failed("[SceneManager] Cannot unload scene '" + name + "': it is not loaded");
    }
    return UnloadSceneAsync(*scene);
}

std::shared_ptr<AsyncOperation> SceneManager::UnloadSceneAsync(Scene& scene) {
    if (scene.persistent_) {
        return Failed("[SceneManager] Cannot unload the persistent scene");
    }
    if (!scene.loaded_) {
        return Failed("[SceneManager] Cannot unload scene '" + scene.name_ + "': it is not loaded");
    }
    if (scene.unloadQueued_) {
        return Failed("[SceneManager] Cannot unload scene '" + scene.name_ +
                      "': it is already being unloaded");
    }
    // Set when queued, so a second request is turned down while the first one waits.
    scene.unloadQueued_ = true;
    auto operation = std::make_shared<AsyncOperation>();
    queue_.push_back(std::make_unique<Operation>(
        Operation{Operation::Kind::Unload, scene.name_, LoadMode::Additive, &scene, operation}));
    return operation;
}

std::shared_ptr<AsyncOperation> SceneManager::UnloadUnusedAssetsAsync() {
    auto operation = std::make_shared<AsyncOperation>();
    queue_.push_back(std::make_unique<Operation>(
        Operation{Operation::Kind::ReleaseAssets, std::string(), LoadMode::Additive, nullptr, operation}));
    return operation;
}

// With no active scene, as midway through a Single load, the persistent scene stands in.
Scene& SceneManager::GetActiveScene() const {
    return active_ != nullptr ? *active_ : *persistent_;
}

bool SceneManager::SetActiveScene(Scene& scene) {
    if (!scene.loaded_ || scene.persistent_) {
        return false;
    }
    ChangeActive(&scene);
    return true;
}

Scene& SceneManager::GetSceneAt(int index) const {
    assert(index >= 0 && index < sceneCount());
    return *loaded_[static_cast<std::size_t>(index)];
}

Scene* SceneManager::GetSceneByName(const std::string& name) const {
    for (Scene* scene : loaded_) {
        // A scene whose builder is still running is already in the list but not yet marked loaded,
        // so it cannot be found by name.
        if (scene->loaded_ && scene->name_ == name) {
            return scene;
        }
    }
    return nullptr;
}

void SceneManager::SetOperationFrames(int frames) {
    // A count below 1 becomes 1, which runs an operation in the first AdvanceOperations call that
    // finds it in front.
    operationFrames_ = std::max(1, frames);
}

// While a builder runs, new roots go to the scene it builds, even if another scene is active.
Scene& SceneManager::TargetForNewRoots() const {
    if (building_ != nullptr) {
        return *building_;
    }
    return GetActiveScene();
}

void SceneManager::ChangeActive(Scene* next) {
    // lastActive_ bridges the gap in a Single load: active_ drops to null without an event once
    // everything is unloaded, and the event for the new scene can still name the one that was
    // active last.
    Scene* previous = active_ != nullptr ? active_ : lastActive_;
    active_ = next;
    if (next != nullptr) {
        lastActive_ = next;
    }
    if (previous != nullptr && next != nullptr && previous != next) {
        activeSceneChanged.Invoke(*previous, *next);
    }
}

Scene& SceneManager::BuildScene(const std::string& name, LoadMode mode) {
    if (mode == LoadMode::Single) {
        // Copied, because UnloadNow erases from loaded_ during the loop.
        const std::vector<Scene*> previous = loaded_;
        for (Scene* scene : previous) {
            UnloadNow(*scene);
        }
    }
    scenes_.emplace_back(new Scene(name, nextHandle_++, false));
    Scene& scene = *scenes_.back();
    loaded_.push_back(&scene);
    // Copied: the builder may register scenes and so touch the map.
    const Builder builder = builders_.at(name);
    // Saved and put back, so a builder that itself calls LoadScene has its own scene as the target
    // again afterwards.
    Scene* outer = building_;
    building_ = &scene;
    scene.building_ = true;
    // A throwing builder does not stop the load: the scene still counts as loaded, with whatever
    // was built up to then.
    try {
        builder(scene);
    } catch (const std::exception& e) {
        Log().error("[SceneManager] Building scene '{}' failed: {}", name, e.what());
    } catch (...) {
        Log().error("[SceneManager] Building scene '{}' failed with an unknown exception", name);
    }
    scene.building_ = false;
    building_ = outer;
    scene.loaded_ = true;
    if (mode == LoadMode::Single || active_ == nullptr) {
        ChangeActive(&scene);
    }
    detail::Lifecycle& lifecycle = engine_.lifecycle();
    // Runs after the scene is marked loaded and, for a Single load, made active, so hooks see it
    // that way. The size is read again on each turn and roots are taken by index, since a hook may
    // add roots and move the vector's storage.
    for (std::size_t i = 0; i < scene.roots_.size(); ++i) {
        lifecycle.RefreshHierarchy(*scene.roots_[i]);
    }
    sceneLoaded.Invoke(scene, mode);
    return scene;
}

void SceneManager::UnloadNow(Scene& scene) {
    if (!scene.loaded_ || scene.persistent_) {
        return;
    }
    scene.unloadQueued_ = true;
    sceneUnloading.Invoke(scene);
    detail::Lifecycle& lifecycle = engine_.lifecycle();
    // Objects made by OnDestroy hooks in this scene go down with it in a later round.
    for (int round = 0; round < 4 && !scene.roots_.empty(); ++round) {
        // Refs rather than raw pointers: a hook run for one root may destroy another, whose Ref
        // then gives null.
        std::vector<Ref<GameObject>> roots;
        roots.reserve(scene.roots_.size());
        for (auto& root : scene.roots_) {
            roots.emplace_back(*root);
        }
        for (auto& root : roots) {
            if (GameObject* object = root.Get()) {
                lifecycle.DestroyNow(*object);
            }
        }
    }
    // The unloaded scene stays as a handle until the engine ends; its root list's storage must not.
    decltype(scene.roots_)().swap(scene.roots_);
    scene.loaded_ = false;
    std::erase(loaded_, &scene);
    // Done after the erase, so front() cannot be the scene that is going away.
    if (active_ == &scene) {
        ChangeActive(loaded_.empty() ? nullptr : loaded_.front());
    }
    sceneUnloaded.Invoke(scene);
}

void SceneManager::AdvanceOperations() {
    if (queue_.empty()) {
        return;
    }
    Operation& front = *queue_.front();
    ++front.steps;
    // With operationFrames_ at 3, the first two calls report 1/3 and 2/3, and the third does the
    // work.
    if (front.steps < operationFrames_) {
        front.operation->SetProgress(static_cast<float>(front.steps) / static_cast<float>(operationFrames_));
        return;
    }
    // Taken off the queue before it runs, so it stays alive whatever builders, hooks or handlers
    // do to queue_.
    std::unique_ptr<Operation> current = std::move(queue_.front());
    queue_.pop_front();
    if (current->kind == Operation::Kind::Load) {
        BuildScene(current->name, current->mode);
        current->operation->Complete();
        return;
    }
    if (current->kind == Operation::Kind::ReleaseAssets) {
        releasingUnusedAssets.Invoke();
        current->operation->Complete();
        return;
    }
    Scene& scene = *current->scene;
    // A Single load ahead in the queue may have unloaded the scene since the request. The pointer
    // still holds, because scenes_ keeps unloaded scenes.
    if (!scene.loaded_) {
        current->operation->Fail("[SceneManager] Cannot unload scene '" + scene.name_ +
                                 "': it is not loaded");
        Log().error("{}", current->operation->error());
        return;
    }
    // Counted now rather than at the request: with two scenes loaded and both unloads queued, the
    // first goes through and the second fails.
    if (loaded_.size() <= 1) {
        // Cleared so that the unload can be requested again once another scene is loaded.
        scene.unloadQueued_ = false;
        current->operation->Fail("[SceneManager] Cannot unload scene '" + scene.name_ +
                                 "': it is the last loaded scene");
        Log().error("{}", current->operation->error());
        return;
    }
    UnloadNow(scene);
    current->operation->Complete();
}

void SceneManager::UnloadEverything() {
    // Whoever registered these may already be gone at teardown; layers dispose through Engine::onQuit.
    sceneLoaded.Clear();
    sceneUnloading.Clear();
    sceneUnloaded.Clear();
    activeSceneChanged.Clear();
    releasingUnusedAssets.Clear();
    queue_.clear();
    // A copy again, as each UnloadNow shortens loaded_.
    const std::vector<Scene*> loaded = loaded_;
    for (Scene* scene : loaded) {
        UnloadNow(*scene);
    }
    // The persistent scene goes last, so its objects outlive those of the other scenes. UnloadNow
    // returns early for it, hence the separate rounds here.
    sceneUnloading.Invoke(*persistent_);
    for (int round = 0; round < 4 && !persistent_->roots_.empty(); ++round) {
        std::vector<Ref<GameObject>> roots;
        for (auto& root : persistent_->roots_) {
            roots.emplace_back(*root);
        }
        for (auto& root : roots) {
            if (GameObject* object = root.Get()) {
                engine_.lifecycle().DestroyNow(*object);
            }
        }
    }
    persistent_->roots_.clear();
    sceneUnloaded.Invoke(*persistent_);
}

}  // namespace engine::core
