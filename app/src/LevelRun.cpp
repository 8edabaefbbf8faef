/*
 * Prepares a run of one chosen level: sets its number in the player data, then registers a scene
 * whose callback builds the objects and binds both services for the level systems.
 */
#include <app/LevelRun.h>

#include <content/level/LevelContent.h>

#include <engine/core/Engine.h>
#include <engine/core/GameObject.h>
#include <engine/core/Log.h>
#include <engine/di/DiContainer.h>
#include <engine/di/SceneContext.h>

namespace doorzone {

LevelRun::LevelRun(engine::core::Engine& engine, std::int32_t level) {
    _playerData.GetData().Level = level;
    _gameState.Initialize();
    content::RegisterLevelTemplates(engine.templates());
    // The callback keeps `this`, so the run must stay alive and unmoved while the scene can still
    // be built.
    engine.scenes().RegisterScene(kScene, [this](engine::core::Scene& scene) {
        const content::GameSceneObjects objects = content::BuildGameSceneObjects(scene);
        auto& context = engine::core::GameObject::Create("[GAME CONTEXT]").AddComponent<engine::di::SceneContext>();
        // `objects` is captured by value because it is local to the scene callback.
        context.AddInstaller([this, objects](engine::di::DiContainer& container) {
            container.Bind<ICommonPlayerDataService<CommonPlayerData>>().FromInstance(_playerData);
            container.Bind<IGameStateService<GameState>>().FromInstance(_gameState);
            content::InstallLevelSystems(container, objects);
        });
    });
    engine::core::Log().info("Level run: level {}", level);
}

}  // namespace doorzone
