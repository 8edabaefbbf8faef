/*
 * Keeps one project container and a child container per running scene context, and lets the engine
 * drive them. Running a scene context first obtains the project context, which hooks the registry
 * into the current engine and builds the project container if there is none. From then on the
 * frame hooks tick the project before the scenes, while scene unloading and quitting dispose of
 * contexts in reverse start order. The functions here share one registry, which owns the project
 * context but only points at scene contexts.
 */
#include <engine/core/Engine.h>
#include <engine/core/GameObject.h>
#include <engine/core/Log.h>
#include <engine/core/Scene.h>
#include <engine/core/SceneManager.h>
#include <engine/di/ProjectContext.h>
#include <engine/di/SceneContext.h>

#include "InstantiateGuard.h"

#include <algorithm>
#include <stdexcept>

namespace engine::di {

namespace {

// Every live context and the engine hooks that drive them.
struct Registry {
    std::vector<std::function<void(DiContainer&, std::vector<std::unique_ptr<Installer>>&)>> projectInstalls;
    std::unique_ptr<ProjectContext> project;
    // Filled by the SceneContext constructor and emptied by its destructor, so contexts that have
    // not run yet, or have already ended, are listed too.
    std::vector<SceneContext*> all;
    // Running scene contexts in start order.
    std::vector<SceneContext*> running;
    // The copy of `running` a tick walks, kept so that a steady frame does not allocate one.
    std::vector<SceneContext*> ticking;
    // The engine the ids below belong to. Null until attached and again after Shutdown, which lets
    // EnsureAttached hook into a later engine.
    core::Engine* engine = nullptr;
    core::HookId tickHook = 0;
    core::HookId lateTickHook = 0;
    core::CallbackId unloadingCallback = 0;
    core::CallbackId quitCallback = 0;
};

Registry& State() {
    // Built on first call, so installers can be registered during static initialisation of other
    // sources.
    static Registry registry;
    return registry;
}

void TickAll(bool late) {
    auto& state = State();
    // The project is published before it is built, so a tick arriving during the build must pass
    // it over.
    if (state.project && state.project->Container().IsStarted()) {
        late ? state.project->Container().LateTick() : state.project->Container().Tick();
    }
    // A tickable may start or end contexts; walk a copy and skip the ones that ended meanwhile. The copy is
    // taken out of the registry while in use, so a nested tick would only make its own.
    std::vector<SceneContext*> running = std::move(state.ticking);
    running.assign(state.running.begin(), state.running.end());
    for (auto* context : running) {
        // If A and B run and A's tick ends B, B is gone from the registry but still in the copy.
        // Only the pointer is compared, so B is not touched even if it was destroyed.
        if (std::find(state.running.begin(), state.running.end(), context) == state.running.end()) {
            continue;
        }
        late ? context->Container().LateTick() : context->Container().Tick();
    }
    state.ticking = std::move(running);
}

void DisposeScene(core::Scene& scene) {
    // Copied because Dispose erases the context from the registry's list, which would invalidate
    // the iterators of a direct walk.
    const auto running = State().running;
    for (auto it = running.rbegin(); it != running.rend(); ++it) {
        if (&(*it)->gameObject().scene() == &scene) {
            (*it)->Dispose();
        }
    }
}

// Scene contexts go before the project because their containers have the project's as parent. The
// registered project installs are kept, so a later Instance() builds from them again.
void Shutdown() {
    auto& state = State();
    const auto running = state.running;
    for (auto it = running.rbegin(); it != running.rend(); ++it) {
        (*it)->Dispose();
    }
    ProjectContext::Reset();
    if (state.engine != nullptr) {
        state.engine->RemoveFrameHook(state.tickHook);
        state.engine->RemoveFrameHook(state.lateTickHook);
        state.engine->scenes().sceneUnloading.Remove(state.unloadingCallback);
        state.engine->onQuit.Remove(state.quitCallback);
        state.engine = nullptr;
    }
}

// Prefers the latest started context of the object's own scene, then the latest started of any
// scene, then the project. With A and then B running elsewhere, an object in a loaded scene
// without a context gets B's container. Null means no injection target for now.
DiContainer* InjectionTarget(core::GameObject& root) {
    auto& state = State();
    core::Scene& scene = root.scene();
    // Objects of a scene still being built, or of a scene whose context has not run yet, are injected when
    // that context runs.
    if (!scene.isLoaded()) {
        return nullptr;
    }
    for (auto* context : state.all) {
        if (&context->gameObject().scene() == &scene && !context->IsRunning()) {
            return nullptr;
        }
    }
    for (auto it = state.running.rbegin(); it != state.running.rend(); ++it) {
        if (&(*it)->gameObject().scene() == &scene) {
            return &(*it)->Container();
        }
    }
    if (!state.running.empty()) {
        return &state.running.back()->Container();
    }
    return state.project ? &state.project->Container() : nullptr;
}

void EnsureAttached() {
    auto& state = State();
    auto* engine = core::Engine::TryCurrent();
    // Without an engine nothing is hooked, yet the project context can still be built; the next
    // Instance() call tries again.
    if (engine == nullptr || state.engine == engine) {
        return;
    }
    state.engine = engine;
    state.tickHook = engine->AddFrameHook(core::FrameStage::Tick, [] { TickAll(false); });
    state.lateTickHook = engine->AddFrameHook(core::FrameStage::LateUpdate, [] { TickAll(true); });
    state.unloadingCallback =
        engine->scenes().sceneUnloading.Add([](core::Scene& scene) { DisposeScene(scene); });
    state.quitCallback = engine->onQuit.Add([] { Shutdown(); });
    detail::SetDefaultInjectionTarget(InjectionTarget);
    detail::EnsureInstantiateHook();
}

}  // namespace

// --- ProjectContext
// ------------------------------------------------------------------------------------------

ProjectContext::ProjectContext() : container_("ProjectContext") {}

ProjectContext::~ProjectContext() {
    container_.Dispose();
}

// The factory runs at each build rather than here, so every project context gets its own installer
// and keeps it once it has installed.
void ProjectContext::RegisterInstaller(InstallerFactory factory) {
    State().projectInstalls.push_back(
        [factory = std::move(factory)](DiContainer& container,
                                       std::vector<std::unique_ptr<Installer>>& keep) {
            auto installer = factory();
            installer->InstallInto(container);
            keep.push_back(std::move(installer));
        });
}

void ProjectContext::RegisterInstall(std::function<void(DiContainer&)> install) {
    State().projectInstalls.push_back(
        [install = std::move(install)](DiContainer& container, std::vector<std::unique_ptr<Installer>>&) {
            install(container);
        });
}

// Affects the next build only; a project context that already exists keeps its bindings.
void ProjectContext::ClearInstallers() {
    State().projectInstalls.clear();
}

bool ProjectContext::HasInstance() {
    return State().project != nullptr;
}

ProjectContext& ProjectContext::Instance() {
    EnsureAttached();
    auto& state = State();
    if (!state.project) {
        // Published before building, so installers and initialisers can reach it.
        state.project = std::make_unique<ProjectContext>();
        try {
            state.project->Build();
        } catch (...) {
            // Drops the half-built context, so the next call builds afresh instead of returning
            // it.
            state.project.reset();
            throw;
        }
    }
    return *state.project;
}

void ProjectContext::Reset() {
    auto& state = State();
    // Taken out of the registry before disposal, so HasInstance is already false and ticks skip
    // the project while its container is being disposed.
    auto project = std::move(state.project);
    if (project) {
        project->container_.Dispose();
    }
}

void ProjectContext::Build() {
    // The bus comes first so that installers can declare signals, and Start comes last, once every
    // binding is in place.
    container_.InstallSignalBus();
    // Copied: an installer may register more installers; those count from the next build.
    const auto installs = State().projectInstalls;
    for (const auto& install : installs) {
        install(container_, installers_);
    }
    container_.Start();
}

// --- SceneContext
// --------------------------------------------------------------------------------------------

SceneContext::SceneContext() {
    State().all.push_back(this);
}

SceneContext::~SceneContext() {
    Dispose();
    std::erase(State().all, this);
}

void SceneContext::AddInstaller(Installer& installer) {
    installs_.push_back([&installer](DiContainer& container) { installer.InstallInto(container); });
}

void SceneContext::AddInstaller(std::unique_ptr<Installer> installer) {
    ownedInstallers_.push_back(std::move(installer));
    // Growing the vector moves the owning pointers, not the installers, so the captured reference
    // stays valid.
    AddInstaller(*ownedInstallers_.back());
}

void SceneContext::AddInstaller(std::function<void(DiContainer&)> install) {
    installs_.push_back(std::move(install));
}

const std::string& SceneContext::Name() const {
    return gameObject().name();
}

// Throws until Run has created the container. Dispose does not reset it, so after the context ends
// this returns the disposed container.
DiContainer& SceneContext::Container() const {
    if (!container_) {
        throw std::logic_error("[SceneContext] Context '" + Name() + "' has not run yet");
    }
    return *container_;
}

void SceneContext::Run() {
    if (ran_) {
        core::Log().warn("[SceneContext] Context '{}' already ran", Name());
        return;
    }
    // Set before any work: a Run called again from an installer only warns, and a failed run is
    // not retried.
    ran_ = true;
    auto& project = ProjectContext::Instance();
    container_ = std::make_unique<DiContainer>(Name(), &project.Container());
    try {
        for (const auto& install : installs_) {
            install(*container_);
        }
        // Objects already in the scene wait until all installers have run, since they may need a
        // binding from the last one.
        for (auto* root : gameObject().scene().GetRootGameObjects()) {
            container_->InjectGameObject(*root);
        }
        // Listed before Start, so whatever the start triggers finds this context among the running
        // ones. If Start throws, the Dispose below takes it off again.
        State().running.push_back(this);
        container_->Start();
    } catch (...) {
        Dispose();
        throw;
    }
}

// May be called before Run and more than once, as unloading, OnDestroy and the destructor can each
// reach it. Leaving the list first keeps ticks away during disposal.
void SceneContext::Dispose() {
    std::erase(State().running, this);
    if (container_) {
        container_->Dispose();
    }
}

SceneContext* SceneContext::Find(std::string_view name) {
    // Every context is listed: one of that name in a loaded scene is the answer without walking a level's
    // tens of thousands of objects. Only a name shared by several needs the scene order.
    SceneContext* only = nullptr;
    int named = 0;
    for (auto* context : State().all) {
        if (context->Name() == name) {
            only = context;
            ++named;
        }
    }
    if (named == 0) {
        return nullptr;
    }
    if (named == 1) {
        const core::Scene& scene = only->gameObject().scene();
        const core::SceneManager& scenes = core::Engine::Current().scenes();
        if (&scene == &scenes.persistentScene()) {
            return only;
        }
        // A single match outside the persistent scene counts only if the manager lists its scene;
        // otherwise the result is null although the context exists.
        for (int i = 0; i < scenes.sceneCount(); ++i) {
            if (&scenes.GetSceneAt(i) == &scene) {
                return only;
            }
        }
        return nullptr;
    }
    for (auto* context : core::FindObjectsOfType<SceneContext>(true)) {
        if (context->Name() == name) {
            return context;
        }
    }
    return nullptr;
}

void SceneContext::Start() {
    if (!autoRun_ || ran_) {
        return;
    }
    // Run rethrows to direct callers, but here a std::exception ends in the log, leaving the
    // context disposed and marked as run.
    try {
        Run();
    } catch (const std::exception& e) {
        core::Log().error("[SceneContext] Context '{}' failed to start: {}", Name(), e.what());
    }
}

void SceneContext::OnDestroy() {
    Dispose();
}

}  // namespace engine::di
