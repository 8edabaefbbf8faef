#pragma once

#include <exception>
#include <vector>

#include <engine/core/GameObject.h>
#include <engine/core/Log.h>
#include <engine/core/Ref.h>

namespace engine::ui {

// Delivers an event to the handlers of type H on an object. A handler that throws is logged and the others
// still run; objects destroyed by a handler are skipped.
//
//   ExecuteEvents::Execute<IPointerClickHandler>(target, [&](IPointerClickHandler& h) { h.OnPointerClick(d);
//   });
namespace ExecuteEvents {

// True when an enabled behaviour of `object` implements H.
template <class H>
bool CanHandle(const core::GameObject& object) {
    for (const auto& behaviour : object.behaviours()) {
        if (behaviour->isActiveAndEnabled() && !behaviour->isDestroyRequested() &&
            dynamic_cast<H*>(behaviour.get()) != nullptr) {
            return true;
        }
    }
    return false;
}

// Calls `call` on every enabled H of `target`; false when there was none (or no target).
template <class H, class Call>
bool Execute(core::GameObject* target, Call&& call) {
    if (target == nullptr || !target->activeInHierarchy()) {
        return false;
    }
    std::vector<core::Ref<core::Behaviour>> handlers;
    for (const auto& behaviour : target->behaviours()) {
        if (behaviour->isActiveAndEnabled() && !behaviour->isDestroyRequested() &&
            dynamic_cast<H*>(behaviour.get()) != nullptr) {
            handlers.emplace_back(behaviour.get());
        }
    }
    for (const core::Ref<core::Behaviour>& ref : handlers) {
        core::Behaviour* behaviour = ref.Get();
        if (behaviour == nullptr || !behaviour->isActiveAndEnabled()) {
            continue;
        }
        try {
            call(*dynamic_cast<H*>(behaviour));
        } catch (const std::exception& e) {
            core::Log().error("[ExecuteEvents] Handler on '{}' failed: {}", target->name(), e.what());
        }
    }
    return !handlers.empty();
}

// The nearest object at or above `root` that can handle H, or null.
template <class H>
core::GameObject* GetEventHandler(core::GameObject* root) {
    for (core::Transform* at = root != nullptr ? &root->transform() : nullptr; at != nullptr;
         at = at->parent()) {
        if (CanHandle<H>(at->gameObject())) {
            return &at->gameObject();
        }
    }
    return nullptr;
}

// Delivers to the nearest handler up the hierarchy; returns the object that handled it, or null.
template <class H, class Call>
core::GameObject* ExecuteHierarchy(core::GameObject* root, Call&& call) {
    core::GameObject* handler = GetEventHandler<H>(root);
    if (handler != nullptr) {
        Execute<H>(handler, call);
    }
    return handler;
}

}  // namespace ExecuteEvents

}  // namespace engine::ui
