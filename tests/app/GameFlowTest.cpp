#include <app/AutoPlayer.h>
#include <app/GameComposition.h>
#include <app/initializers/GameInitializer.h>
#include <app/initializers/MenuInitializer.h>
#include <app/initializers/SplashInitializer.h>
#include <app/installers/ParameterAssets.h>

#include <content/scenes/GameScenes.h>

#include <ecs/ILinkable.h>
#include <ecs/game/level/ISpawnService.h>
#include <ecs/game/services/VibrationService.h>
#include <screens/blackscreen/BlackScreenWindow.h>
#include <screens/common/ECameraType.h>
#include <screens/common/ISceneLoadingManager.h>
#include <screens/common/PauseService.h>
#include <screens/common/PlayerData.h>
#include <screens/hud/GameHudWindow.h>
#include <screens/hud/StartToPlayWindow.h>
#include <screens/hud/TouchpadViewController.h>
#include <screens/levelend/FailWindow.h>
#include <screens/levelend/GameWinWindow.h>
#include <screens/levelend/InGameMenuWindow.h>
#include <screens/menu/ConsentWindow.h>
#include <screens/menu/MainMenuWindow.h>
#include <screens/menu/SplashScreenWindow.h>

#include <persistence/GameDataManager.h>
#include <persistence/GameState.h>
#include <persistence/IDao.h>
#include <persistence/IGameDataManager.h>
#include <persistence/IGameStateService.h>
#include <persistence/IPlayerPrefsManager.h>
#include <persistence/IPlayerSettingsService.h>
#include <persistence/ISeparateThreadExecutor.h>
#include <persistence/PlayerSettings.h>
#include <persistence/ThreadedLocalStorageDao.h>

#include <ecs/game/level/IPrefabsBase.h>
#include <rimoutils/AudioBase.h>
#include <rimoutils/FxBase.h>
#include <rimoutils/RimoAudio.h>

#include <engine/audio/AudioDevice.h>
#include <engine/audio/AudioSystem.h>
#include <engine/core/Engine.h>
#include <engine/core/Log.h>
#include <engine/di/ProjectContext.h>
#include <engine/di/SceneContext.h>
#include <engine/ecs/World.h>
#include <engine/input/InputModule.h>
#include <engine/physics/PhysicsWorld.h>
#include <engine/platform/Platform.h>
#include <engine/render/Camera.h>
#include <engine/tween/TweenManager.h>
#include <engine/ui/Canvas.h>

#include <gtest/gtest.h>

#include <test_support/TempFolder.h>
#include <filesystem>
#include <fstream>
#include <functional>
#include <memory>
#include <sstream>
#include <string>
#include <vector>

namespace doorzone {
namespace {

using engine::di::DiContainer;
using engine::di::SceneContext;

// The whole game in this process, headless, on a temporary data folder.
class Game {
  public:
    explicit Game(const std::filesystem::path& folder)
        : engine(Config()),
          platform(engine, {.dataDir = folder.string(), .headless = true}),
          audio(engine, engine::audio::OpenAudioDevice(true)),
          physics(engine),
          tweens(engine),
          input(engine) {
        ComposeGame(engine);
    }
    ~Game() { engine.Shutdown(); }

    static engine::core::EngineConfig Config() {
        engine::core::EngineConfig config;
        config.fixedStep = true;
        config.seed = 11;
        return config;
    }

    // Frames until `done` holds; false when it did not within `limit` frames.
    bool RunUntil(const std::function<bool()>& done, int limit) {
        for (int i = 0; i < limit; ++i) {
            if (done()) {
                return true;
            }
            engine.Step();
        }
        return done();
    }
    static SceneContext* Running(const char* name) {
        SceneContext* context = SceneContext::Find(name);
        return context != nullptr && context->IsRunning() ? context : nullptr;
    }
    static DiContainer& Project() { return engine::di::ProjectContext::Instance().Container(); }

    engine::core::Engine engine;
    engine::platform::Platform platform;
    engine::audio::AudioSystem audio;
    engine::physics::PhysicsWorld physics;
    engine::tween::TweenManager tweens;
    engine::input::InputModule input;
};

class GameFlow : public ::testing::Test {
  protected:
    // The data folder; the player's record files sit next to it (its path text followed by the file name).
    std::filesystem::path Folder() const { return root_ / "data"; }
    std::string ReadRecord(const std::string& name) const { return test::ReadFile(Folder() / name); }

    test::TempFolder temp_;
    std::filesystem::path root_ = temp_.path();
};

using Check = std::function<bool(DiContainer&)>;
template <class T>
Check Bound(engine::di::Id id = {}) {
    return [id](DiContainer& c) { return c.TryResolve<T>(id) != nullptr; };
}

void ExpectBindings(const char* context, DiContainer& container,
                    const std::vector<std::pair<const char*, Check>>& table) {
    for (const auto& [name, check] : table) {
        EXPECT_TRUE(check(container)) << name << " is not resolvable in " << context;
    }
}

TEST_F(GameFlow, EachContextResolvesWhatItsInstallersBind) {
    Game game(Folder());
    ASSERT_TRUE(StartGame(game.engine, {}));
    ASSERT_TRUE(game.RunUntil([] { return Game::Running(content::kSplashContext) != nullptr; }, 5));
    ExpectBindings("the splash scene", Game::Running(content::kSplashContext)->Container(),
                   {{"SplashScreenWindow", Bound<SplashScreenWindow>()},
                    {"SplashInitializer", Bound<SplashInitializer>()}});

    auto& project = Game::Project();
    ExpectBindings("the project", project,
                   {{"ISceneLoadingManager", Bound<ISceneLoadingManager>()},
                    {"IGameStateService", Bound<IGameStateService<GameState>>()},
                    {"IPlayerSettingsService", Bound<IPlayerSettingsService>()},
                    {"IPlayerPrefsManager", Bound<IPlayerPrefsManager>()},
                    {"IPlayerDataService", Bound<IPlayerDataService>()},
                    {"string executor", Bound<ISeparateThreadExecutor<std::string>>()},
                    {"executor", Bound<ISeparateThreadExecutor<>>()},
                    {"pool executor", Bound<ISeparateThreadExecutor<DataPoolPtr>>()},
                    {"GameDataManager", Bound<GameDataManager>()},
                    {"IGameDataManager", Bound<IGameDataManager>()},
                    {"VibrationService", Bound<VibrationService>()},
                    {"BlackScreenWindow", Bound<BlackScreenWindow>()},
                    {"IPrefabsBase", Bound<IPrefabsBase>()},
                    {"IAudioBase", Bound<RimoUtils::IAudioBase>()},
                    {"IFxBase", Bound<RimoUtils::IFxBase>()},
                    {"ICommonParamsBase", Bound<ICommonParamsBase>()},
                    {"IGameConfig", Bound<IGameConfig>()},
                    {"RimoAudio", Bound<RimoUtils::RimoAudio>()},
                    {"the two stores are transient", [](DiContainer& c) {
                         return &c.Resolve<IDao<GameState>>() != &c.Resolve<IDao<GameState>>() &&
                                &c.Resolve<IDao<PlayerSettings>>() != &c.Resolve<IDao<PlayerSettings>>();
                     }}});

    ASSERT_TRUE(game.RunUntil([] { return Game::Running(content::kMenuContext) != nullptr; }, 300));
    ExpectBindings("the menu", Game::Running(content::kMenuContext)->Container(),
                   {{"MenuInitializer", Bound<MenuInitializer>()},
                    {"MainMenuWindow", Bound<MainMenuWindow>()},
                    {"ConsentWindow", Bound<ConsentWindow>()},
                    {"Canvas", Bound<engine::ui::Canvas>()}});

    project.Resolve<ISceneLoadingManager>().LoadScene(EScene::Game);
    ASSERT_TRUE(game.RunUntil([] { return Game::Running(content::kGameContext) != nullptr; }, 300));
    ExpectBindings("the level", Game::Running(content::kGameContext)->Container(),
                   {{"ConsentWindow", Bound<ConsentWindow>()},
                    {"InGameMenuWindow", Bound<InGameMenuWindow>()},
                    {"FailWindow", Bound<FailWindow>()},
                    {"GameHudWindow", Bound<GameHudWindow>()},
                    {"StartToPlayWindow", Bound<StartToPlayWindow>()},
                    {"GameWinWindow", Bound<GameWinWindow>()},
                    {"ISpawnService", Bound<ISpawnService<engine::ecs::Entity, ILinkable>>()},
                    {"IPauseService", Bound<IPauseService>()},
                    {"GameInitializer", Bound<GameInitializer>()},
                    {"Canvas", Bound<engine::ui::Canvas>()},
                    {"GameCamera", Bound<engine::render::Camera>(ECameraType::GameCamera)},
                    {"World", Bound<engine::ecs::World>()},
                    {"ITouchpadViewController", Bound<ITouchpadViewController>()}});
    EXPECT_EQ(project.Resolve<ISceneLoadingManager>().CurrentScene(), "Game");
}

TEST_F(GameFlow, VibrationOffLeavesTheVibratorUntouched) {
    Game game(Folder());
    ASSERT_TRUE(StartGame(game.engine, {}));
    auto& project = Game::Project();
    auto& vibrator = game.platform.vibrator();
    project.Resolve<IPlayerSettingsService>().GetData().vibration = false;
    project.Resolve<VibrationService>().Vibrate(300);
    EXPECT_EQ(vibrator.requestCount(), 0);
    project.Resolve<IPlayerSettingsService>().GetData().vibration = true;
    project.Resolve<VibrationService>().Vibrate(50);
    EXPECT_EQ(vibrator.lastRequest(), 50);
}

TEST_F(GameFlow, BotWinsTheFirstLevelAndTheWinIsStored) {
    {
        Game game(Folder());
        AutoPlayer bot(game.engine);
        ASSERT_TRUE(StartGame(game.engine, {}));
        auto& data = Game::Project().Resolve<IPlayerDataService>();
        ASSERT_TRUE(game.RunUntil([&] { return data.GetData().Level == 1; }, 6000)) << bot.Summary();
        EXPECT_GT(data.GetData().TotalMoney, 0);
        // The next level is built at level 1 in a fresh game scene.
        ASSERT_TRUE(game.RunUntil([] { return Game::Running(content::kGameContext) == nullptr; }, 300));
        ASSERT_TRUE(game.RunUntil([] { return Game::Running(content::kGameContext) != nullptr; }, 300));
    }
    const std::string stored = ReadRecord("commonPlayerData");
    EXPECT_NE(stored.find("\"Level\":1"), std::string::npos) << stored;
}

TEST_F(GameFlow, LevelOptionStartsThereAndStoresNothingUntilWon) {
    {
        Game game(Folder());
        ASSERT_TRUE(StartGame(game.engine, {.level = 7}));
        EXPECT_NE(Game::Running(content::kGameContext), nullptr) << "the level runs before the first frame";
        auto& scenes = Game::Project().Resolve<ISceneLoadingManager>();
        EXPECT_EQ(scenes.CurrentScene(), "Game");
        EXPECT_EQ(Game::Project().Resolve<IPlayerDataService>().GetData().Level, 7);
        game.RunUntil([] { return false; }, 120);
        // A restart goes through the usual chain and builds the same level again.
        scenes.ReloadScene();
        ASSERT_TRUE(game.RunUntil([] { return Game::Running(content::kGameContext) == nullptr; }, 300));
        ASSERT_TRUE(game.RunUntil([] { return Game::Running(content::kGameContext) != nullptr; }, 300));
        EXPECT_EQ(Game::Project().Resolve<IPlayerDataService>().GetData().Level, 7);
    }
    EXPECT_EQ(ReadRecord("commonPlayerData"), "");
}

}  // namespace
}  // namespace doorzone
