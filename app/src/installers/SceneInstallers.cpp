/*
 * Fills the dependency containers: one installer binds the project's configuration assets to their
 * interfaces, the others bind what the splash, menu and game scenes use. Each asset goes through a
 * check that rejects an unset field and hands ownership to the container before the binding is
 * made. Each scene's bindings pair its windows with an initializer that opens the first of them,
 * and the game scene takes its windows from a separate installer run into the same container.
 */
#include <app/installers/SceneInstallers.h>

#include <app/initializers/GameInitializer.h>
#include <app/initializers/MenuInitializer.h>
#include <app/initializers/SplashInitializer.h>

#include <ecs/game/level/SpawnService.h>
#include <screens/common/MenuKeyHandler.h>
#include <screens/common/PauseService.h>
#include <screens/hud/GameHudWindow.h>
#include <screens/hud/StartToPlayWindow.h>
#include <screens/levelend/FailWindow.h>
#include <screens/levelend/GameWinWindow.h>
#include <screens/levelend/InGameMenuWindow.h>
#include <screens/menu/ConsentWindow.h>
#include <screens/menu/MainMenuWindow.h>
#include <screens/menu/SplashScreenWindow.h>

#include <rimoutils/Injection/ResourceSubstitute.h>

#include <engine/di/DiContainer.h>

#include <memory>
#include <stdexcept>
#include <string>

namespace doorzone {
namespace {

// The asset, kept alive by the container for as long as its bindings serve it.
template <class T>
T& Required(engine::di::DiContainer& container, const std::shared_ptr<T>& asset, const char* field) {
    // Stopping here names the unset field while bindings are being installed; going on would
    // dereference a null pointer.
    if (!asset) {
        throw std::logic_error(std::string("[ProjectPrefabsInstaller] The field ") + field + " is not set");
    }
    // The caller receives a plain reference, which carries no ownership, so the container has to
    // hold the asset before that reference is bound.
    container.Own(asset);
    return *asset;
}

}  // namespace

// The fields are checked in the order they are bound, and the first unset one ends the method by
// exception. With fxBase null, for example, prefabBase and audioBase are already bound, while
// commonParamsBase and gameConfig are never reached.
void ProjectPrefabsInstaller::InstallBindings() {
    using RimoUtils::ResourceSubstitute;
    auto& container = Container();
    ResourceSubstitute::BindFromSubstitute<IPrefabsBase>(container,
                                                         Required(container, prefabBase, "prefabBase"))
        .AsSingle();
    ResourceSubstitute::BindFromSubstitute<RimoUtils::IAudioBase>(container,
                                                                  Required(container, audioBase, "audioBase"))
        .AsSingle();
    ResourceSubstitute::BindFromSubstitute<RimoUtils::IFxBase>(container,
                                                               Required(container, fxBase, "fxBase"))
        .AsSingle();
    ResourceSubstitute::BindFromSubstitute<ICommonParamsBase>(
        container, Required(container, commonParamsBase, "commonParamsBase"))
        .AsSingle();
    ResourceSubstitute::BindFromSubstitute<IGameConfig>(container,
                                                        Required(container, gameConfig, "gameConfig"))
        .AsSingle();
}

void SplashInstaller::InstallBindings() {
    auto& container = Container();
    container.BindInterfacesAndSelfTo<SplashScreenWindow>().AsSingle();
    container.BindInterfacesAndSelfTo<SplashInitializer>().AsSingle();
}

void MenuInstaller::InstallBindings() {
    auto& container = Container();
    container.BindInterfacesAndSelfTo<MenuInitializer>().AsSingle();
    container.BindInterfacesAndSelfTo<MainMenuWindow>().AsSingle();
    // The consent window and the key handler are bound here and again for the game scene, so a
    // change to how they are bound has to be made in both places.
    container.BindInterfacesAndSelfTo<ConsentWindow>().AsSingle();
    container.BindInterfacesAndSelfTo<MenuKeyHandler>().AsSingle();
}

void GameWindowsInstaller::InstallBindings() {
    auto& container = Container();
    container.BindInterfacesAndSelfTo<ConsentWindow>().AsSingle();
    container.BindInterfacesAndSelfTo<InGameMenuWindow>().AsSingle();
    container.BindInterfacesAndSelfTo<FailWindow>().AsSingle();
    container.BindInterfacesAndSelfTo<GameHudWindow>().AsSingle();
    container.BindInterfacesAndSelfTo<StartToPlayWindow>().AsSingle();
    container.BindInterfacesAndSelfTo<GameWinWindow>().AsSingle();
    // Bound by its interfaces alone, unlike the windows above, so users have to ask for an
    // interface and not for PauseService itself.
    container.BindInterfacesTo<PauseService>().AsSingle();
    // Esc or the pad's start button: the in-game menu while riding, back from popups.
    container.BindInterfacesAndSelfTo<MenuKeyHandler>().AsSingle();
}

void GameInstaller::InstallBindings() {
    auto& container = Container();
    // The temporary installer writes into this same container. GameInitializer opens
    // StartToPlayWindow, whose binding comes from this call, so dropping it would leave that
    // window unbound.
    GameWindowsInstaller().InstallInto(container);
    container.BindInterfacesTo<SpawnService>().AsSingle();
    container.BindInterfacesAndSelfTo<GameInitializer>().AsSingle();
}

}  // namespace doorzone
