#pragma once

#include <content/level/LevelContent.h>
#include <ecs/game/level/SpawnService.h>
#include <ecs/game/services/VibrationService.h>
#include <persistence/CommonPlayerDataService.h>
#include <persistence/GameStateService.h>
#include <persistence/PlayerSettingsService.h>
#include <screens/signals/GameSignals.h>

#include <simpleui/EWindowLayer.h>
#include <simpleui/WindowSignals.h>

#include <engine/di/DiContainer.h>

#include <memory>

namespace doorzone::test {

// What the game scene's other installers give the entity installer on a ride: the signals gameplay
// publishes, the player's data, snapshot and settings, the vibrator, and the level's templates and spawner.
inline void InstallRideServices(engine::di::DiContainer& c, CommonPlayerDataService& playerData,
                                GameStateService& gameState, PlayerSettingsService& playerSettings) {
    c.InstallSignalBus();
    c.DeclareSignal<SignalSpeed>();
    c.DeclareSignal<SignalUpdateMoney>();
    c.DeclareSignal<SignalEducation>();
    c.DeclareSignal<SimpleUi::SignalOpenWindow>(SimpleUi::EWindowLayer::Local);
    c.Bind<ICommonPlayerDataService<CommonPlayerData>>().FromInstance(playerData);
    c.Bind<IGameStateService<GameState>>().FromInstance(gameState);
    c.Bind<IPlayerSettingsService>().FromInstance(playerSettings);
    c.Bind<VibrationService>().AsSingle();
    c.Bind<IPrefabsBase>().FromInstance(std::make_shared<PrefabsBase>(content::MakeLevelPrefabs()));
    c.BindInterfacesTo<SpawnService>().AsSingle();
}

}  // namespace doorzone::test
