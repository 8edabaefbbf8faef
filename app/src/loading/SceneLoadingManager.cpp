/*
 * Switches scenes by building a chain of steps and starting it. The black screen closes, a loading
 * scene bridges the gap between the old scene and the new one, the new scene's context runs and
 * settles, then the screen opens and SignalGameInit is fired.
 */
#include <app/loading/SceneLoadingManager.h>

#include <app/loading/DelayProcess.h>
#include <app/loading/ProjectWindowBack.h>
#include <app/loading/RunContextProcess.h>
#include <app/loading/SignalFireProcess.h>

#include <ecs/UidGenerator.h>
#include <screens/signals/GameSignals.h>

#include <rimoutils/SceneLoadingProcessor/LoadingProcess.h>
#include <rimoutils/SceneLoadingProcessor/UnloadProcess.h>

#include <engine/core/Engine.h>
#include <engine/core/Log.h>

namespace doorzone {

namespace loading = RimoUtils::SceneLoadingProcessor;

SceneLoadingManager::SceneLoadingManager(engine::di::SignalBus& signalBus)
    : _signalBus(signalBus),
      _currentScene(engine::core::Engine::Current().scenes().GetActiveScene().name()) {}

void SceneLoadingManager::LoadScene(const std::string& key) {
    engine::core::Log().info("[SceneLoadingManager] {} -> {}", _currentScene, key);
    UidGenerator::Clear();
    _processor = std::make_shared<loading::LoadingProcessor>();
    // Any key other than MENU_SCENE selects the game context.
    const char* context = key == MENU_SCENE ? MENU_CONTEXT : GAME_CONTEXT;
    // The order matters: the loading scene arrives before the old one leaves, so a scene stays
    // loaded throughout, and the context can run only once its scene is in.
    _processor->AddProcess(std::make_shared<ProjectWindowBack>(_signalBus, true))
        .AddProcess(std::make_shared<loading::LoadingProcess>(LOAD_SCENE, engine::core::LoadMode::Additive))
        .AddProcess(std::make_shared<loading::UnloadProcess>(_currentScene))
        .AddProcess(std::make_shared<loading::LoadingProcess>(key, engine::core::LoadMode::Additive))
        .AddProcess(std::make_shared<loading::UnloadProcess>(LOAD_SCENE))
        .AddProcess(std::make_shared<RunContextProcess>(context))
        .AddProcess(std::make_shared<DelayProcess>(kContextSettleFrames))
        .AddProcess(std::make_shared<ProjectWindowBack>(_signalBus, false))
        .AddProcess(
            std::make_shared<SignalFireProcess>(_signalBus, engine::di::AnySignal::Of(SignalGameInit{})));
    _processor->DoProcess();
    // Set as soon as the chain is started, not when it ends. The unload step was already given the
    // old name above.
    _currentScene = key;
}

void SceneLoadingManager::LoadScene(EScene key) {
    LoadScene(ToString(key));
}

void SceneLoadingManager::ReloadScene() {
    LoadScene(_currentScene);
}

float SceneLoadingManager::GetProgress() const {
    // Reads 0 until a first load has been started.
    return _processor ? _processor->Progress() : 0.0f;
}

}  // namespace doorzone
