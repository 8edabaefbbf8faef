/*
 * Fills a container with the program's shared services, stores, executors and signal types. The
 * first installer prepares the frame scheduler and the signal bus, then binds persistence, scene
 * loading, settings, audio and the black screen. The second declares the signal types that the
 * parts use to talk to each other. Nothing is computed here: the choices that matter are the
 * lifetime of a binding and the types it can be requested by.
 */
#include <app/installers/ProjectInstaller.h>

#include <app/initializers/RimoAudioInitializer.h>
#include <app/loading/SceneLoadingManager.h>

#include <ecs/game/services/VibrationService.h>
#include <screens/blackscreen/BlackScreenWindow.h>
#include <screens/signals/GameSignals.h>

#include <persistence/CommonPlayerDataInstaller.h>
#include <persistence/DefaultSeparateThreadExecutor.h>
#include <persistence/GameDataManager.h>
#include <persistence/GameState.h>
#include <persistence/GameStateService.h>
#include <persistence/LocalStorageDao.h>
#include <persistence/PersistancePlayerPrefsManager.h>
#include <persistence/PlayerSettings.h>
#include <persistence/PlayerSettingsService.h>
#include <persistence/ThreadedLocalStorageDao.h>

#include <rimoutils/Injection/ResourceSubstitute.h>

#include <engine/di/DiContainer.h>
#include <engine/rx/FrameScheduler.h>

#include <string>

namespace doorzone {

using RimoUtils::ResourceSubstitute;

void ProjectInstaller::InstallBindings() {
    auto& container = Container();
    engine::rx::FrameScheduler::Initialize();
    container.InstallSignalBus();
    CommonPlayerDataInstaller::InstallServices(container);
    // Transient gives each request its own DAO, with the file name as a constructor argument. Game
    // state goes through the threaded DAO, while the player settings below use the plain one.
    container.BindInterfacesTo<ThreadedLocalStorageDao<GameState>>().AsTransient().WithArguments(
        std::string(kGameStateFile));
    // Each result type makes a separate class of the template, so the string, the empty and the
    // DataPoolPtr executor need a binding each.
    container.BindInterfacesTo<DefaultSeparateThreadExecutor<std::string>>().AsSingle();
    container.BindInterfacesTo<DefaultSeparateThreadExecutor<>>().AsSingle();
    container.BindInterfacesTo<DefaultSeparateThreadExecutor<DataPoolPtr>>().AsSingle();
    ResourceSubstitute::BindSubstituteInterfacesTo<ISceneLoadingManager, SceneLoadingManager>(container)
        .AsSingle();
    ResourceSubstitute::BindSubstituteInterfacesTo<IGameStateService<GameState>, GameStateService>(container)
        .AsSingle();
    ResourceSubstitute::BindSubstituteInterfacesTo<IPlayerSettingsService, PlayerSettingsService>(container)
        .AsSingle();
    ResourceSubstitute::BindFromSubstitute<IPlayerPrefsManager, PersistancePlayerPrefsManager>(container)
        .AsSingle();
    // NonLazy creates it without waiting for a request, as its work is a start-up step.
    container.BindInterfacesTo<RimoAudioInitializer>().AsSingle().NonLazy();
    container.BindInterfacesTo<LocalStorageDao<PlayerSettings>>().AsTransient().WithArguments(
        std::string(kPlayerSettingsFile));
    container.BindInterfacesAndSelfTo<GameDataManager>().AsSingle();
    container.BindInterfacesAndSelfTo<VibrationService>().AsSingle();
    container.BindInterfacesAndSelfTo<BlackScreenWindow>().AsSingle();
}

// The scene loading chain relies on two of these: SignalBlackScreen covers and uncovers the
// picture, and SignalGameInit marks the end of a switch.
void SignalInstaller::InstallBindings() {
    auto& container = Container();
    container.DeclareSignal<SignalGameInit>();
    container.DeclareSignal<SignalScoreOpen>();
    container.DeclareSignal<SignalMakeHudButtonsVisible>();
    container.DeclareSignal<SignalBlackScreen>();
    container.DeclareSignal<SignalQuestionChoice>();
    container.DeclareSignal<SignalSpeed>();
    container.DeclareSignal<SignalUpdateMoney>();
    container.DeclareSignal<SignalOnFlame>();
    container.DeclareSignal<SignalEducation>();
}

}  // namespace doorzone
