/*
 * Drives behaviours through their hooks and takes objects apart. Refreshing an object recomputes
 * its cached active flag and wakes, enables or disables its behaviours; a newly enabled one waits
 * in a pending batch until RunStarts calls Start and enters it in the per-frame lists. Those lists
 * hold raw pointers, so a behaviour must be forgotten before its memory goes. Destruction is
 * either immediate or queued until FlushDestroyed. Hooks may re-enter nearly all of this, which is
 * why state is changed before a hook is called and walks go by index.
 */
#include "Lifecycle.h"

#include <engine/core/Log.h>
#include <engine/core/Scene.h>

#include <cxxabi.h>

#include <algorithm>
#include <cstdlib>
#include <exception>
#include <memory>
#include <string>
#include <typeinfo>

namespace engine::core::detail {
namespace {

// One slot per thread, so constructing a behaviour on one thread does not disturb the owner set on
// another.
thread_local GameObject* gConstructingOwner = nullptr;

// Deferred destruction may trigger more destruction; bounded so a chain of OnDestroy requests cannot hang a
// frame.
constexpr int kMaxDestroyRounds = 16;

// Indexed by the numeric value of Lifecycle::Hook, so the names must stay in the enum's order: 0
// is Awake, 5 is OnDisable.
const char* HookName(int hook) {
    static const char* const names[] = {"Awake",      "OnEnable",  "Start",    "Update",
                                        "LateUpdate", "OnDisable", "OnDestroy"};
    return names[hook];
}

// typeid on the reference yields the derived class. The demangled buffer comes from malloc, hence
// std::free as deleter; if demangling fails, the mangled name is used.
std::string TypeName(const Behaviour& behaviour) {
    const char* mangled = typeid(behaviour).name();
    int status = 0;
    std::unique_ptr<char, decltype(&std::free)> demangled(
        abi::__cxa_demangle(mangled, nullptr, nullptr, &status), &std::free);
    return status == 0 && demangled ? std::string(demangled.get()) : std::string(mangled);
}

void LogHookFailure(const Behaviour& behaviour, int hook, const char* what) {
    Log().error("[{}] {} on '{}' failed: {}", TypeName(behaviour), HookName(hook),
                behaviour.gameObject().name(), what);
}

}  // namespace

Lifecycle::~Lifecycle() = default;

// Reading also empties the slot, so an owner is handed out once per time it is set.
GameObject* Lifecycle::TakeConstructingOwner() {
    GameObject* owner = gConstructingOwner;
    gConstructingOwner = nullptr;
    return owner;
}

void Lifecycle::SetConstructingOwner(GameObject* owner) {
    gConstructingOwner = owner;
}

GameObject* Lifecycle::constructingOwner() {
    return gConstructingOwner;
}

// Exceptions end here, so one failing hook cannot break off a walk over other behaviours. Callers
// set their flags beforehand, which means a hook that throws still counts as run: an Awake that
// fails is not tried again.
void Lifecycle::Call(Behaviour& behaviour, Hook hook) {
    try {
        switch (hook) {
            case Hook::Awake:
                behaviour.Awake();
                break;
            case Hook::OnEnable:
                behaviour.OnEnable();
                break;
            case Hook::Start:
                behaviour.Start();
                break;
            case Hook::Update:
                behaviour.Update();
                break;
            case Hook::LateUpdate:
                behaviour.LateUpdate();
                break;
            case Hook::OnDisable:
                behaviour.OnDisable();
                break;
            case Hook::OnDestroy:
                behaviour.OnDestroy();
                break;
        }
    } catch (const std::exception& e) {
        LogHookFailure(behaviour, static_cast<int>(hook), e.what());
    } catch (...) {
        LogHookFailure(behaviour, static_cast<int>(hook), "unknown exception");
    }
}

// Reads the parent's cached flag rather than climbing the tree, so parents must be refreshed
// before their children. A root instead depends on its scene, which holds everything inactive
// while it is being built.
bool Lifecycle::ComputeActive(const GameObject& object) {
    if (!object.activeSelf_ || object.suspended_ || object.destroying_) {
        return false;
    }
    if (const Transform* parent = object.transform_.parent_) {
        return parent->gameObject_->activeInHierarchy_;
    }
    return object.scene_ != nullptr && !object.scene_->building_;
}

void Lifecycle::RefreshHierarchy(GameObject& object) {
    const bool active = ComputeActive(object);
    // An unchanged flag ends the walk, since nothing below depends on anything else that changed.
    // Activating a child under an inactive parent, for example, computes false again and runs no
    // hooks.
    if (active == object.activeInHierarchy_) {
        return;
    }
    object.activeInHierarchy_ = active;
    // Index loops: a hook may add behaviours or children while we walk.
    for (std::size_t i = 0; i < object.behaviours_.size(); ++i) {
        RefreshBehaviour(*object.behaviours_[i]);
    }
    for (std::size_t i = 0; i < object.transform_.children_.size(); ++i) {
        RefreshHierarchy(*object.transform_.children_[i]);
    }
}

void Lifecycle::RefreshBehaviour(Behaviour& behaviour) {
    const GameObject& object = *behaviour.gameObject_;
    // Awake needs only an active object, not an enabled behaviour, and runs once.
    if (object.activeInHierarchy_ && !behaviour.awoken_ && !behaviour.destroying_) {
        behaviour.awoken_ = true;
        Call(behaviour, Hook::Awake);
    }
    // Worked out after Awake, because that hook may have deactivated the object or disabled the
    // behaviour.
    const bool wanted = object.activeInHierarchy_ && behaviour.enabled_ && !behaviour.destroying_;
    if (wanted && !behaviour.activeAndEnabled_) {
        behaviour.activeAndEnabled_ = true;
        // pendingStart_ prevents a second entry when a behaviour is disabled and enabled again
        // before RunStarts. It is queued before OnEnable runs, so Forget can find the entry if
        // that hook destroys the behaviour.
        if (!behaviour.started_ && !behaviour.pendingStart_) {
            behaviour.pendingStart_ = true;
            behaviour.startIndex_ = static_cast<std::int32_t>(pendingStart_.size());
            pendingStart_.push_back(&behaviour);
        }
        Call(behaviour, Hook::OnEnable);
    } else if (!wanted && behaviour.activeAndEnabled_) {
        behaviour.activeAndEnabled_ = false;
        Call(behaviour, Hook::OnDisable);
    }
}

// The slot is cleared, not erased, so the positions of other entries and of a walk in progress
// stay valid. An index of -1 means not listed.
void Lifecycle::Unlist(std::vector<Behaviour*>& list, std::int32_t& index, bool& holes) {
    if (index >= 0) {
        list[static_cast<std::size_t>(index)] = nullptr;
        index = -1;
        holes = true;
    }
}

void Lifecycle::Forget(Behaviour& behaviour) {
    Unlist(updating_, behaviour.updateIndex_, updateHoles_);
    Unlist(lateUpdating_, behaviour.lateUpdateIndex_, lateUpdateHoles_);
    if (behaviour.pendingStart_) {
        // Waiting either in the batch RunStarts is walking (not reached yet) or in the next one.
        const auto at = static_cast<std::size_t>(behaviour.startIndex_);
        // startIndex_ does not say which of the two lists it belongs to, so the pointer stored at
        // that position decides.
        if (at < starting_.size() && starting_[at] == &behaviour) {
            starting_[at] = nullptr;
        } else if (at < pendingStart_.size() && pendingStart_[at] == &behaviour) {
            pendingStart_[at] = nullptr;
        }
        behaviour.pendingStart_ = false;
        behaviour.startIndex_ = -1;
    }
}

// Keeps the order of the remaining entries. With [A, null, C], A stays at 0, C moves from 2 to 1
// with its index updated, and the list shrinks to 2.
void Lifecycle::Compact(std::vector<Behaviour*>& list, std::int32_t Behaviour::*index) {
    std::size_t kept = 0;
    for (std::size_t i = 0; i < list.size(); ++i) {
        if (Behaviour* behaviour = list[i]) {
            if (kept != i) {
                list[kept] = behaviour;
                behaviour->*index = static_cast<std::int32_t>(kept);
            }
            ++kept;
        }
    }
    list.resize(kept);
}

// The swap fixes the batch: a behaviour enabled by a Start hook lands in pendingStart_ and gets
// its own Start on the next call, not in this walk.
void Lifecycle::RunStarts() {
    starting_.swap(pendingStart_);
    for (std::size_t i = 0; i < starting_.size(); ++i) {
        Behaviour* behaviour = starting_[i];
        if (behaviour == nullptr) {
            continue;
        }
        // Only entries not reached yet stay in the batch: Forget looks there by index.
        starting_[i] = nullptr;
        behaviour->pendingStart_ = false;
        behaviour->startIndex_ = -1;
        // A behaviour disabled while waiting is dropped here. Its pendingStart_ flag is already
        // cleared, so enabling it later queues it again.
        if (behaviour->started_ || !behaviour->activeAndEnabled_ || behaviour->isDestroyRequested()) {
            continue;
        }
        behaviour->started_ = true;
        // Listed before Start runs, so a Start that destroys its own object leaves no dangling entry.
        if ((behaviour->frameHooks_ & Behaviour::kUpdateHook) != 0) {
            behaviour->updateIndex_ = static_cast<std::int32_t>(updating_.size());
            updating_.push_back(behaviour);
        }
        if ((behaviour->frameHooks_ & Behaviour::kLateUpdateHook) != 0) {
            behaviour->lateUpdateIndex_ = static_cast<std::int32_t>(lateUpdating_.size());
            lateUpdating_.push_back(behaviour);
        }
        Call(*behaviour, Hook::Start);
    }
    starting_.clear();
}

// Compacts only before the walk, since moving entries during it could skip or repeat one. Disabled
// behaviours keep their place in the list and are passed over until enabled again.
void Lifecycle::RunUpdates() {
    if (updateHoles_) {
        Compact(updating_, &Behaviour::updateIndex_);
        updateHoles_ = false;
    }
    // Index loop: an Update may destroy behaviours, which clears their slots.
    for (std::size_t i = 0; i < updating_.size(); ++i) {
        Behaviour* behaviour = updating_[i];
        if (behaviour != nullptr && behaviour->activeAndEnabled_ && !behaviour->destroyRequested_) {
            try {
                behaviour->Update();
            } catch (const std::exception& e) {
                LogHookFailure(*behaviour, static_cast<int>(Hook::Update), e.what());
            } catch (...) {
                LogHookFailure(*behaviour, static_cast<int>(Hook::Update), "unknown exception");
            }
        }
    }
}

void Lifecycle::RunLateUpdates() {
    if (lateUpdateHoles_) {
        Compact(lateUpdating_, &Behaviour::lateUpdateIndex_);
        lateUpdateHoles_ = false;
    }
    for (std::size_t i = 0; i < lateUpdating_.size(); ++i) {
        Behaviour* behaviour = lateUpdating_[i];
        if (behaviour != nullptr && behaviour->activeAndEnabled_ && !behaviour->destroyRequested_) {
            try {
                behaviour->LateUpdate();
            } catch (const std::exception& e) {
                LogHookFailure(*behaviour, static_cast<int>(Hook::LateUpdate), e.what());
            } catch (...) {
                LogHookFailure(*behaviour, static_cast<int>(Hook::LateUpdate), "unknown exception");
            }
        }
    }
}

// Covers the subtree at once, so none of its behaviours gets another Start or Update while it
// waits for the flush.
void Lifecycle::MarkDestroyRequested(GameObject& object) {
    object.destroyRequested_ = true;
    for (auto& behaviour : object.behaviours_) {
        behaviour->destroyRequested_ = true;
    }
    for (auto& child : object.transform_.children_) {
        MarkDestroyRequested(*child);
    }
}

void Lifecycle::RequestDestroy(GameObject& object) {
    if (object.destroyRequested_ || object.destroying_) {
        return;
    }
    MarkDestroyRequested(object);
    // Only the top object is queued, because DestroyNow takes the subtree with it. A later request
    // for one of its children is ignored through the flag set above.
    destroyObjects_.emplace_back(object);
}

void Lifecycle::RequestDestroy(Behaviour& behaviour) {
    if (behaviour.destroyRequested_ || behaviour.destroying_) {
        return;
    }
    behaviour.destroyRequested_ = true;
    destroyBehaviours_.emplace_back(behaviour);
}

// Each round takes the queues away before working on them, so requests made by hooks go into fresh
// queues for the next round. After 16 rounds whatever is still queued waits for the next flush.
void Lifecycle::FlushDestroyed() {
    for (int round = 0; round < kMaxDestroyRounds; ++round) {
        if (destroyObjects_.empty() && destroyBehaviours_.empty()) {
            return;
        }
        auto objects = std::move(destroyObjects_);
        destroyObjects_.clear();
        auto behaviours = std::move(destroyBehaviours_);
        destroyBehaviours_.clear();
        for (auto& ref : objects) {
            // Get returns null if an earlier entry already took this object down, for instance as
            // a child of another.
            if (GameObject* object = ref.Get()) {
                DestroyNow(*object);
            }
        }
        for (auto& ref : behaviours) {
            if (Behaviour* behaviour = ref.Get()) {
                DestroyNow(*behaviour);
            }
        }
    }
}

// Marks the whole subtree before any hook runs, so a hook that calls DestroyNow on part of it
// returns at once and no behaviour in it can be woken or enabled again.
void Lifecycle::MarkDestroying(GameObject& object) {
    object.destroying_ = true;
    object.destroyRequested_ = true;
    for (auto& behaviour : object.behaviours_) {
        behaviour->destroying_ = true;
        behaviour->destroyRequested_ = true;
    }
    for (auto& child : object.transform_.children_) {
        MarkDestroying(*child);
    }
}

void Lifecycle::DisableTree(GameObject& object) {
    if (object.activeInHierarchy_) {
        object.activeInHierarchy_ = false;
        for (std::size_t i = 0; i < object.behaviours_.size(); ++i) {
            Behaviour& behaviour = *object.behaviours_[i];
            if (behaviour.activeAndEnabled_) {
                behaviour.activeAndEnabled_ = false;
                Call(behaviour, Hook::OnDisable);
            }
        }
    }
    for (std::size_t i = 0; i < object.transform_.children_.size(); ++i) {
        DisableTree(*object.transform_.children_[i]);
    }
}

// A behaviour that never woke gets no OnDestroy, so that hook can count on Awake having been
// called.
void Lifecycle::DestroyHooks(GameObject& object) {
    for (std::size_t i = 0; i < object.behaviours_.size(); ++i) {
        Behaviour& behaviour = *object.behaviours_[i];
        if (behaviour.awoken_) {
            Call(behaviour, Hook::OnDestroy);
        }
    }
    for (std::size_t i = 0; i < object.transform_.children_.size(); ++i) {
        DestroyHooks(*object.transform_.children_[i]);
    }
}

// OnDisable runs across the subtree before the first OnDestroy, while all its objects still exist.
// The reference is dangling once this returns.
void Lifecycle::DestroyNow(GameObject& object) {
    if (object.destroying_) {
        return;
    }
    MarkDestroying(object);
    DisableTree(object);
    DestroyHooks(object);
    auto& siblings = object.transform_.Siblings();
    auto it = std::find_if(siblings.begin(), siblings.end(),
                           [&object](const std::unique_ptr<GameObject>& o) { return o.get() == &object; });
    if (it != siblings.end()) {
        // Taken out of the list before it is deleted, so destructors do not run in the middle of
        // the erase.
        std::unique_ptr<GameObject> owned = std::move(*it);
        siblings.erase(it);
        owned.reset();
    }
}

void Lifecycle::DestroyNow(Behaviour& behaviour) {
    if (behaviour.destroying_) {
        return;
    }
    behaviour.destroying_ = true;
    behaviour.destroyRequested_ = true;
    if (behaviour.activeAndEnabled_) {
        behaviour.activeAndEnabled_ = false;
        Call(behaviour, Hook::OnDisable);
    }
    if (behaviour.awoken_) {
        Call(behaviour, Hook::OnDestroy);
    }
    // Looked up only after the hooks, which may have added or removed behaviours and so moved this
    // one.
    auto& list = behaviour.gameObject_->behaviours_;
    auto it = std::find_if(list.begin(), list.end(), [&behaviour](const std::unique_ptr<Behaviour>& b) {
        return b.get() == &behaviour;
    });
    if (it != list.end()) {
        std::unique_ptr<Behaviour> owned = std::move(*it);
        list.erase(it);
        owned.reset();
    }
}

void Lifecycle::AssignScene(GameObject& object, Scene& scene) {
    object.scene_ = &scene;
    for (auto& child : object.transform_.children_) {
        AssignScene(*child, scene);
    }
}

}  // namespace engine::core::detail
