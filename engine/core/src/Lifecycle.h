#pragma once

#include <engine/core/Behaviour.h>
#include <engine/core/GameObject.h>
#include <engine/core/Ref.h>

#include <vector>

namespace engine::core::detail {

// Runs behaviour hooks: activation walks, pending Starts, Update/LateUpdate lists, deferred destruction.
// The Update and LateUpdate lists hold only behaviours whose class overrides that hook, in start order.
// Every listed behaviour knows its places, so forgetting one is O(1): its slot is cleared and the list is
// compacted once, at the start of its next walk.
class Lifecycle {
  public:
    ~Lifecycle();

    // Recomputes activeInHierarchy of `object` and its subtree and runs Awake/OnEnable/OnDisable as needed.
    void RefreshHierarchy(GameObject& object);
    // Brings one behaviour's hooks in line with its state (Awake, OnEnable, OnDisable).
    void RefreshBehaviour(Behaviour& behaviour);
    // Removes a behaviour that is being deleted from every list, in constant time.
    void Forget(Behaviour& behaviour);

    void RunStarts();
    void RunUpdates();
    void RunLateUpdates();

    void RequestDestroy(GameObject& object);
    void RequestDestroy(Behaviour& behaviour);
    // Destroys everything requested so far (and anything requested while doing so).
    void FlushDestroyed();
    void DestroyNow(GameObject& object);
    void DestroyNow(Behaviour& behaviour);

    // Points `object` and its subtree at `scene`.
    static void AssignScene(GameObject& object, Scene& scene);
    // Takes the owner set by GameObject::AddComponent for the behaviour being constructed.
    static GameObject* TakeConstructingOwner();
    static void SetConstructingOwner(GameObject* owner);
    static GameObject* constructingOwner();

  private:
    enum class Hook { Awake, OnEnable, Start, Update, LateUpdate, OnDisable, OnDestroy };
    static void Call(Behaviour& behaviour, Hook hook);
    static bool ComputeActive(const GameObject& object);
    static void MarkDestroying(GameObject& object);
    static void MarkDestroyRequested(GameObject& object);
    void DisableTree(GameObject& object);
    void DestroyHooks(GameObject& object);
    // Drops the cleared slots of `list` and renumbers the entries that moved.
    static void Compact(std::vector<Behaviour*>& list, std::int32_t Behaviour::*index);
    static void Unlist(std::vector<Behaviour*>& list, std::int32_t& index, bool& holes);

    std::vector<Behaviour*> updating_;
    std::vector<Behaviour*> lateUpdating_;
    // Behaviours waiting for Start; `starting_` is the batch RunStarts walks. Cleared slots are skipped.
    std::vector<Behaviour*> pendingStart_;
    std::vector<Behaviour*> starting_;
    std::vector<Ref<GameObject>> destroyObjects_;
    std::vector<Ref<Behaviour>> destroyBehaviours_;
    bool updateHoles_ = false;
    bool lateUpdateHoles_ = false;
};

}  // namespace engine::core::detail
