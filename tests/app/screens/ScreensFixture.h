#pragma once

#include <gtest/gtest.h>

#include <SDL2/SDL_events.h>

#include <app/installers/ProjectInstaller.h>
#include <app/installers/SceneInstallers.h>
#include <app/installers/UiPrefabInstallers.h>
#include <content/screens/ScreenTemplates.h>

#include <screens/blackscreen/BlackScreenViewController.h>
#include <screens/blackscreen/BlackScreenWindow.h>
#include <screens/common/ECameraType.h>
#include <screens/common/ISceneLoadingManager.h>
#include <screens/common/MenuKeyHandler.h>
#include <screens/common/PauseService.h>
#include <screens/hud/EducationViewController.h>
#include <screens/hud/FocusViewController.h>
#include <screens/hud/GameHudWindow.h>
#include <screens/hud/HUDViewController.h>
#include <screens/hud/StartToPlayViewController.h>
#include <screens/hud/StartToPlayWindow.h>
#include <screens/hud/TouchpadViewController.h>
#include <screens/levelend/FailViewController.h>
#include <screens/levelend/FailWindow.h>
#include <screens/levelend/GameWinViewController.h>
#include <screens/levelend/GameWinWindow.h>
#include <screens/levelend/InGameMenuViewController.h>
#include <screens/levelend/InGameMenuWindow.h>
#include <screens/menu/ConsentPopUpViewController.h>
#include <screens/menu/ConsentWindow.h>
#include <screens/menu/MainMenuViewController.h>
#include <screens/menu/MainMenuWindow.h>
#include <screens/menu/SplashScreenViewController.h>
#include <screens/menu/SplashScreenWindow.h>
#include <screens/signals/GameSignals.h>

#include <persistence/CommonPlayerDataService.h>
#include <persistence/GameDataManager.h>
#include <persistence/GameStateService.h>
#include <persistence/IDao.h>

#include <ecs/Components.h>
#include <ecs/EcsExtensions.h>

#include <engine/core/Engine.h>
#include <engine/core/GameObject.h>
#include <engine/di/DiContainer.h>
#include <engine/ecs/World.h>
#include <engine/input/InputModule.h>
#include <engine/render/Camera.h>
#include <engine/tween/TweenManager.h>
#include <engine/ui/Canvas.h>
#include <engine/ui/EventSystem.h>

#include <simpleui/SignalExtensions.h>
#include <simpleui/SimpleUiInstaller.h>
#include <simpleui/UiBindExtensions.h>
#include <simpleui/WindowsController.h>

#include <memory>
#include <optional>
#include <string>
#include <vector>

#include <test_support/HeadlessEngine.h>

namespace doorzone::testing {

// A store that keeps its record in memory and counts the saves.
template <class T>
class MemoryDao final : public IDao<T> {
  public:
    void Save(const T& vo) override {
        stored = vo;
        ++saves;
    }
    std::optional<T> Load() override { return stored; }
    void Remove() override { stored.reset(); }
    SaveProgress LastSave() const override { return progress; }

    std::optional<T> stored;
    int saves = 0;
    SaveProgress progress = SaveProgress::Written;
};

// Records the scene switches the screens ask for.
class RecordingSceneLoader final : public ISceneLoadingManager {
  public:
    std::string CurrentScene() const override { return current; }
    void LoadScene(const std::string& key) override {
        loads.push_back(key);
        current = key;
    }
    void LoadScene(EScene key) override { LoadScene(ToString(key)); }
    void ReloadScene() override {
        ++reloads;
        LoadScene(current);
    }

    std::string current = "Game";
    std::vector<std::string> loads;
    int reloads = 0;
};

// A headless engine with the game's project context (signals, Project window stack, black screen, player
// data on memory stores) and one scene context holding every window of the game with its real view
// template, the entity world with a game-stage entity and a player.
class ScreensFixture : public ::testing::Test {
  protected:
    ScreensFixture() : input_(engine_), tweens_(engine_) {}

    void SetUp() override {
        ScreenTemplates::Register(engine_.templates());
        BuildProject();
        BuildScene();
        project_.Start();
        scene_->Start();
        // Contexts tick their tickables (the back key) in the Tick stage.
        engine_.AddFrameHook(engine::core::FrameStage::Tick, [this] {
            project_.Tick();
            if (!scene_->IsDisposed()) {
                scene_->Tick();
            }
        });
        // The splash controller asks for the menu as its context starts; keep that apart.
        loadsAtStart_ = loader_.loads;
        loader_.loads.clear();
        loader_.current = "Game";
        stage_ = world_.NewEntity();
        world_.GetOrAdd<GameStageComponent>(stage_).Value = EGameStage::Pause;
        player_ = world_.NewEntity();
        world_.GetOrAdd<PlayerComponent>(player_).speed = 10.0f;
        world_.GetOrAdd<MoneyComponent>(player_).Value = 0;
    }

    void TearDown() override {
        scene_->Dispose();
        project_.Dispose();
    }

    // The application's project installers, over memory stores and a recording scene loader.
    void BuildProject() {
        project_.InstallSignalBus();
        SignalInstaller().InstallInto(project_);
        SimpleUi::SimpleUiInstaller::Install(project_, SimpleUi::EWindowLayer::Project);
        ProjectUiPrefabInstaller().InstallInto(project_);
        project_.BindInterfacesAndSelfTo<BlackScreenWindow>().AsSingle();
        project_.Bind<IDao<CommonPlayerData>>().FromInstance(playerDao_);
        project_.BindInterfacesTo<CommonPlayerDataService>().AsSingle();
        project_.Bind<IDao<GameState>>().FromInstance(stateDao_);
        project_.BindInterfacesTo<GameStateService>().AsSingle();
        project_.BindInterfacesAndSelfTo<GameDataManager>().AsSingle();
        project_.Bind<ISceneLoadingManager>().FromInstance(loader_);
    }

    // The level scene's windows and views as the application installs them, and the main menu and the
    // splash beside them (in the game they have scenes of their own), so a test can walk between them all.
    void BuildScene() {
        scene_ = std::make_unique<engine::di::DiContainer>("[GAME CONTEXT]", &project_);
        engine::di::DiContainer& c = *scene_;
        SimpleUi::SimpleUiInstaller::Install(c, SimpleUi::EWindowLayer::Local);
        c.BindInstance(world_);
        GameWindowsInstaller().InstallInto(c);
        c.BindInterfacesAndSelfTo<MainMenuWindow>().AsSingle();
        c.BindInterfacesAndSelfTo<SplashScreenWindow>().AsSingle();
        GameUiPrefabInstaller().InstallInto(c);
        canvas_ = &c.Resolve<engine::ui::Canvas>().gameObject();
        camera_ = &c.Resolve<engine::render::Camera>(ECameraType::GameCamera);
        engine::core::Transform* under = &canvas_->transform();
        using namespace ScreenTemplates;
        SimpleUi::BindUiView<MainMenuViewController, MainMenuView>(c, kMainMenuView, under);
        SimpleUi::BindUiView<SplashScreenViewController, SplashScreenView>(c, kSplashScreenView, under);
    }

    // What the game scene's initialiser does: the touch pad first, then the start window.
    void StartLevel() {
        Resolve<TouchpadViewController>().Initialize();
        SimpleUi::OpenWindow<StartToPlayWindow>(Bus());
        Resolve<TouchpadViewController>().SetActive(true);
    }
    // The start button pressed: the HUD is up.
    void Ride() {
        StartLevel();
        Resolve<StartToPlayViewController>().StartToPlay();
        ApplyStage();
    }
    // GameStageSystem's part: the requested stage becomes the stage.
    void ApplyStage() {
        if (world_.Has<ChangeStageComponent>(stage_)) {
            world_.GetOrAdd<GameStageComponent>(stage_).Value =
                world_.GetOrAdd<ChangeStageComponent>(stage_).Value;
            world_.Del<ChangeStageComponent>(stage_);
        }
    }
    std::optional<EGameStage> RequestedStage() {
        if (!world_.Has<ChangeStageComponent>(stage_)) {
            return std::nullopt;
        }
        return world_.GetOrAdd<ChangeStageComponent>(stage_).Value;
    }

    template <class T>
    T& Resolve() {
        return scene_->Resolve<T>();
    }
    engine::di::SignalBus& Bus() { return scene_->Resolve<engine::di::SignalBus>(); }
    SimpleUi::IWindowsController& LocalStack() {
        return *scene_->ResolveAllLocal<SimpleUi::IWindowsController>()[0];
    }
    SimpleUi::IWindowsController& ProjectStack() { return project_.Resolve<SimpleUi::IWindowsController>(); }
    // The top window of the Local stack, or null.
    SimpleUi::IWindow* Top() {
        const auto& windows = LocalStack().Windows();
        return windows.empty() ? nullptr : windows.back();
    }
    std::string TopName() {
        SimpleUi::IWindow* top = Top();
        return top != nullptr ? top->Name() : "-";
    }

    void Step(int frames = 1) { test::Frames(engine_, frames); }
    void Key(SDL_Keycode key, bool down) {
        SDL_Event e{};
        e.type = down ? SDL_KEYDOWN : SDL_KEYUP;
        e.key.state = down ? SDL_PRESSED : SDL_RELEASED;
        e.key.keysym.sym = key;
        input_.state().HandleEvent(e);
    }
    // The key goes down in one frame, up in the next.
    void Tap(SDL_Keycode key) {
        Key(key, true);
        Step();
        Key(key, false);
        Step();
    }

    // Mouse input in window pixels from the top-left, as SDL reports it.
    void Mouse(glm::vec2 at, std::optional<bool> down = std::nullopt) {
        SDL_Event move{};
        move.type = SDL_MOUSEMOTION;
        move.motion.x = static_cast<int>(at.x);
        move.motion.y = static_cast<int>(at.y);
        input_.state().HandleEvent(move);
        if (down) {
            SDL_Event e{};
            e.type = *down ? SDL_MOUSEBUTTONDOWN : SDL_MOUSEBUTTONUP;
            e.button.button = SDL_BUTTON_LEFT;
            e.button.state = *down ? SDL_PRESSED : SDL_RELEASED;
            e.button.clicks = 1;
            e.button.x = static_cast<int>(at.x);
            e.button.y = static_cast<int>(at.y);
            input_.state().HandleEvent(e);
        }
    }
    void Click(glm::vec2 at) {
        Mouse(at, true);
        Step();
        Mouse(at, false);
        Step();
    }

    CommonPlayerData& PlayerData() {
        return project_.Resolve<ICommonPlayerDataService<CommonPlayerData>>().GetData();
    }

    template <class T>
    int Count() {
        return static_cast<int>(world_.GetFilter<engine::ecs::Inc<T>>().GetEntitiesCount());
    }

    engine::core::Engine engine_;
    engine::input::InputModule input_;
    engine::tween::TweenManager tweens_;
    MemoryDao<CommonPlayerData> playerDao_;
    MemoryDao<GameState> stateDao_;
    RecordingSceneLoader loader_;
    engine::ecs::World world_;
    engine::di::DiContainer project_{"ProjectContext"};
    std::unique_ptr<engine::di::DiContainer> scene_;
    engine::core::GameObject* canvas_ = nullptr;
    engine::render::Camera* camera_ = nullptr;
    std::vector<std::string> loadsAtStart_;
    engine::ecs::Entity stage_;
    engine::ecs::Entity player_;
};

}  // namespace doorzone::testing
