/*
 * Injects dependencies into objects that the engine instantiates from templates. One shared static
 * state holds a stack of guard containers, a fallback chooser and the engine now hooked. The
 * installed hook reads that state at each instantiation, and the engine's quit callback removes
 * the hook.
 */
#include <engine/core/Engine.h>
#include <engine/core/GameObject.h>
#include <engine/core/Templates.h>
#include <engine/di/DiContainer.h>

#include "InstantiateGuard.h"

#include <vector>

namespace engine::di::detail {

namespace {

struct HookState {
    std::vector<DiContainer*> overrides;
    std::function<DiContainer*(core::GameObject&)> fallback;
    core::Engine* engine = nullptr;
    core::CallbackId hook = 0;
    core::CallbackId quit = 0;
};

HookState& State() {
    static HookState state;
    return state;
}

void InjectInstantiated(core::GameObject& root) {
    auto& state = State();
    DiContainer* container = nullptr;
    // The innermost guard wins. If its container is disposed, the object stays uninjected, because
    // the fallback is asked only when no guard is alive.
    if (!state.overrides.empty()) {
        container = state.overrides.back();
    } else if (state.fallback) {
        container = state.fallback(root);
    }
    if (container != nullptr && !container->IsDisposed()) {
        container->InjectGameObject(root);
    }
}

}  // namespace

InstantiateGuard::InstantiateGuard(DiContainer& container) {
    EnsureInstantiateHook();
    State().overrides.push_back(&container);
}

InstantiateGuard::~InstantiateGuard() {
    // Drops the newest entry, whichever guard pushed it, so guards must end in reverse order of
    // construction.
    State().overrides.pop_back();
}

void SetDefaultInjectionTarget(std::function<DiContainer*(core::GameObject&)> target) {
    State().fallback = std::move(target);
}

void EnsureInstantiateHook() {
    auto& state = State();
    auto* engine = core::Engine::TryCurrent();
    if (engine == nullptr || state.engine == engine) {
        return;
    }
    state.engine = engine;
    state.hook = engine->templates().AddInstantiateHook(InjectInstantiated);
    state.quit = engine->onQuit.Add([] {
        auto& s = State();
        if (s.engine != nullptr) {
            s.engine->templates().RemoveInstantiateHook(s.hook);
            s.engine->onQuit.Remove(s.quit);
            // Clearing this lets a later call hook the next engine, even one at the same address.
            s.engine = nullptr;
        }
    });
}

}  // namespace engine::di::detail
