/*
 * Runs the whole game headless inside the test process and checks what each scene can resolve, how
 * settings and progress behave, and whether the bot's planning numbers fit the real level. Each
 * test builds a Game on a folder of its own, calls StartGame and then steps frames, mostly until a
 * scene or a stored value appears. Scenes and services are reached through static lookups, not
 * through the Game object, so a test keeps one Game alive at a time. Tests that read record files
 * do so after the Game is destroyed, when shutdown has had its chance to write.
 */
#include <app/AutoPlayer.h>
#include <app/GameComposition.h>
#include <app/autoplay/SidePlanner.h>
#include <app/autoplay/SpeedPlanner.h>
#include <app/initializers/GameInitializer.h>
#include <app/initializers/MenuInitializer.h>
#include <app/initializers/SplashInitializer.h>
#include <app/installers/ParameterAssets.h>

#include <content/scenes/GameScenes.h>

#include <ecs/ILinkable.h>
#include <ecs/game/level/ISpawnService.h>
#include <ecs/game/services/VibrationService.h>
#include <ecs/game/views/CarView.h>
#include <ecs/game/views/MoneyView.h>
#include <ecs/game/views/PlayerView.h>
#include <ecs/game/views/ScooterView.h>
#include <ecs/game/views/SpringboardView.h>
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
#include <engine/physics/BoxCollider.h>
#include <engine/physics/CharacterController.h>
#include <engine/physics/PhysicsWorld.h>
#include <engine/platform/Platform.h>
#include <engine/render/Camera.h>
#include <engine/tween/TweenManager.h>
#include <engine/ui/Canvas.h>

#include <gtest/gtest.h>
#include <glm/common.hpp>

#include <test_support/TempFolder.h>
#include <algorithm>
#include <cmath>
#include <filesystem>
#include <fstream>
#include <functional>
#include <limits>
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
    // The modules take the engine by reference, so it is built first. ComposeGame comes in the
    // body, once they all exist.
    explicit Game(const std::filesystem::path& folder)
        : engine(Config()),
          platform(engine, {.dataDir = folder.string(), .headless = true}),
          audio(engine, engine::audio::OpenAudioDevice(true)),
          physics(engine),
          tweens(engine),
          input(engine) {
        ComposeGame(engine);
    }
    // The destructor body runs before any member is destroyed, so the modules are still there
    // while the engine shuts down.
    ~Game() { engine.Shutdown(); }

    // Static because it is called before any member exists. The fixed step and seed keep runs
    // comparable, which the frame limits in the tests lean on.
    static engine::core::EngineConfig Config() {
        engine::core::EngineConfig config;
        config.fixedStep = true;
        config.seed = 11;
        return config;
    }

    // Frames until `done` holds; false when it did not within `limit` frames.
    bool RunUntil(const std::function<bool()>& done, int limit) {
        // The condition is checked before each step and once more after the last, so a limit of 5
        // allows five steps and six checks. A condition that already holds costs no frame.
        for (int i = 0; i < limit; ++i) {
            if (done()) {
                return true;
            }
            engine.Step();
        }
        return done();
    }
    // Null covers both a scene that is not there and one that is found but not running yet, so
    // tests can poll it. They look the scene up again after a change instead of keeping the
    // pointer.
    static SceneContext* Running(const char* name) {
        SceneContext* context = SceneContext::Find(name);
        return context != nullptr && context->IsRunning() ? context : nullptr;
    }
    static DiContainer& Project() { return engine::di::ProjectContext::Instance().Container(); }

    // Members are built in this order and destroyed in reverse, so the engine outlives every
    // module that refers to it. Keep it first.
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
    // Tests take an empty string to mean that the record was never stored.
    std::string ReadRecord(const std::string& name) const { return test::ReadFile(Folder() / name); }

    // Must stay above root_, whose initializer reads temp_.path().
    test::TempFolder temp_;
    std::filesystem::path root_ = temp_.path();
};

using Check = std::function<bool(DiContainer&)>;
// Returns a check to be run later, because the tables are written before a container is handed in.
// The id is copied into the closure; the default one asks for the binding without an id, while
// GameCamera below needs its own.
template <class T>
Check Bound(engine::di::Id id = {}) {
    return [id](DiContainer& c) { return c.TryResolve<T>(id) != nullptr; };
}

void ExpectBindings(const char* context, DiContainer& container,
                    const std::vector<std::pair<const char*, Check>>& table) {
    // EXPECT rather than ASSERT, so one run names every binding that is absent instead of stopping
    // at the first.
    for (const auto& [name, check] : table) {
        EXPECT_TRUE(check(container)) << name << " is not resolvable in " << context;
    }
}

// Walks through the scenes in the order a player meets them, splash, menu, level, because a
// scene's container can be examined only while that scene runs. The project container is checked
// once, in between.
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
                         // Each Resolve of a transient binding builds a new object, so two calls
                         // give different addresses. A shared binding would give the same address
                         // twice.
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
    // The flag is changed on the live settings object before each Vibrate. A count of 0 shows that
    // the 300 was held back, and a last request of 50 that the second call went through.
    project.Resolve<IPlayerSettingsService>().GetData().vibration = false;
    project.Resolve<VibrationService>().Vibrate(300);
    EXPECT_EQ(vibrator.requestCount(), 0);
    project.Resolve<IPlayerSettingsService>().GetData().vibration = true;
    project.Resolve<VibrationService>().Vibrate(50);
    EXPECT_EQ(vibrator.lastRequest(), 50);
}

TEST_F(GameFlow, BotWinsTheFirstLevelAndTheWinIsStored) {
    {
        // The inner scope ends the Game before the record is read below. The bot is declared after
        // the game, so it goes first, while the engine it refers to still exists.
        Game game(Folder());
        AutoPlayer bot(game.engine);
        ASSERT_TRUE(StartGame(game.engine, {}));
        auto& data = Game::Project().Resolve<IPlayerDataService>();
        // Levels are stored counting from 0, so a value of 1 means that the first level has been
        // won. The bot's summary is printed if 6000 frames are not enough.
        ASSERT_TRUE(game.RunUntil([&] { return data.GetData().Level == 1; }, 6000)) << bot.Summary();
        EXPECT_GT(data.GetData().TotalMoney, 0);
        // The next level is built at level 1 in a fresh game scene.
        ASSERT_TRUE(game.RunUntil([] { return Game::Running(content::kGameContext) == nullptr; }, 300));
        // The wait for the old scene to stop has to come before this one; otherwise the scene just
        // won, still running, could satisfy it at once.
        ASSERT_TRUE(game.RunUntil([] { return Game::Running(content::kGameContext) != nullptr; }, 300));
    }
    const std::string stored = ReadRecord("commonPlayerData");
    EXPECT_NE(stored.find("\"Level\":1"), std::string::npos) << stored;
}

TEST_F(GameFlow, LevelOptionStartsThereAndStoresNothingUntilWon) {
    {
        Game game(Folder());
        // This 7 is already in the stored form, counted from 0, and comes back unchanged as the
        // player's Level below.
        ASSERT_TRUE(StartGame(game.engine, {.level = 7}));
        EXPECT_NE(Game::Running(content::kGameContext), nullptr) << "the level runs before the first frame";
        auto& scenes = Game::Project().Resolve<ISceneLoadingManager>();
        EXPECT_EQ(scenes.CurrentScene(), "Game");
        EXPECT_EQ(Game::Project().Resolve<IPlayerDataService>().GetData().Level, 7);
        // The condition never holds, so this simply steps 120 frames, and the false it returns is
        // ignored.
        game.RunUntil([] { return false; }, 120);
        // A restart goes through the usual chain and builds the same level again.
        scenes.ReloadScene();
        // As after a win, the old scene must be seen to stop first, or the next wait could pass
        // without any reload.
        ASSERT_TRUE(game.RunUntil([] { return Game::Running(content::kGameContext) == nullptr; }, 300));
        ASSERT_TRUE(game.RunUntil([] { return Game::Running(content::kGameContext) != nullptr; }, 300));
        EXPECT_EQ(Game::Project().Resolve<IPlayerDataService>().GetData().Level, 7);
    }
    // Read after the Game is gone, so it also shows that shutting down with the level unfinished
    // writes no record.
    EXPECT_EQ(ReadRecord("commonPlayerData"), "");
}

// A box collider's corners in the world.
struct Extent {
    // Both ends start inside out, so the first corner replaces them. lowest() is needed for max
    // because the float min() is the smallest positive value, not the most negative.
    glm::vec3 min{std::numeric_limits<float>::max()};
    glm::vec3 max{std::numeric_limits<float>::lowest()};

    explicit Extent(const engine::physics::BoxCollider& box) {
        const engine::core::Transform& at = box.transform();
        for (int i = 0; i < 8; ++i) {
            // The three low bits of i pick the sign on x, y and z: i = 5, binary 101, gives (0.5,
            // -0.5, 0.5).
            const glm::vec3 corner{i & 1 ? 0.5f : -0.5f, i & 2 ? 0.5f : -0.5f, i & 4 ? 0.5f : -0.5f};
            // All eight corners are transformed because under a rotation, such as an open door's,
            // any of them may be the outermost.
            const glm::vec3 p = at.TransformPoint(box.center() + corner * box.size());
            min = glm::min(min, p);
            max = glm::max(max, p);
        }
    }
    // How near the middle it comes on side `side` (+1 or -1), and how far it stands from z either way.
    float Inner(int side) const { return side > 0 ? min.x : -max.x; }
    // Takes the farther end, so one number covers both directions: a box from 9 to 12 seen from z
    // = 10 gives max(2, 1) = 2.
    float FromZ(float z) const { return std::max(max.z - z, z - min.z); }
    float FromX(float x) const { return std::max(max.x - x, x - min.x); }
};

// The bot's planners reckon from fixed numbers where doors, pick-ups and springboards meet the bicycle and
// where a scooter touches a pick-up or a springboard; a template whose trigger outgrows them lets the bot
// ride into what it plans as clear. Each row is how much the planner's envelope has to spare (never < 0)
// over the real triggers of a level built from the templates.
TEST_F(GameFlow, TheBotsReachCoversTheTriggersOfTheLevel) {
    using autoplay::SidePlanner;
    using autoplay::SpeedPlanner;
    Game game(Folder());
    ASSERT_TRUE(StartGame(game.engine, {.level = 7}));
    game.RunUntil([] { return false; }, 2);
    const auto players = engine::core::FindObjectsOfType<PlayerView>();
    ASSERT_EQ(players.size(), 1u);
    const engine::core::Transform* bicycle = players[0]->transform().Find("Bicycle");
    ASSERT_NE(bicycle, nullptr);
    const Extent bike(*bicycle->gameObject().GetComponent<engine::physics::BoxCollider>());
    // The limits below are compared for the bicycle's centre, so half its width and half its
    // length stand in for its body.
    const float halfWidth = (bike.max.x - bike.min.x) * 0.5f;
    const float halfLength = (bike.max.z - bike.min.z) * 0.5f;
    const auto scooters = engine::core::FindObjectsOfType<ScooterView>();
    ASSERT_FALSE(scooters.empty());
    // The first scooter's radius stands for all of them; the check above keeps the index valid.
    const float radius =
        scooters[0]->gameObject().GetComponent<engine::physics::CharacterController>()->radius();

    std::vector<std::pair<std::string, float>> spare;
    // Keeps one row per name with the smallest spare seen, so values of 0.3, 0.1 and 0.2 leave
    // 0.1. A single object that sticks out is enough to fail its row.
    const auto worst = [&spare](const std::string& what, float value) {
        auto found =
            std::find_if(spare.begin(), spare.end(), [&](const auto& row) { return row.first == what; });
        if (found == spare.end()) {
            spare.emplace_back(what, value);
        } else {
            found->second = std::min(found->second, value);
        }
    };
    // A door is reckoned as it stands open (the planner's view of it; mid-swing it reaches further back).
    int doors = 0;
    for (CarView* car : engine::core::FindObjectsOfType<CarView>()) {
        if (car->door == nullptr) {
            continue;
        }
        ++doors;
        const int side = car->side ? 1 : -1;
        engine::core::Transform& door = *car->door;
        // Turning the door about its own origin does not move that origin, so the hinge position
        // holds for the open door too.
        const float hingeZ = door.position().z;
        const float closed = door.localEulerAngles().y;
        door.SetLocalEulerAngles(
            {0.0f, car->side ? CarView::kOpenYawSide : CarView::kOpenYawOtherSide, 0.0f});
        // Extent copies the world corners when it is built, so the door can be turned back right
        // after without changing the measurement.
        const Extent box(*door.gameObject().GetComponent<engine::physics::BoxCollider>());
        door.SetLocalEulerAngles({0.0f, closed, 0.0f});
        // Inner less half the bicycle's width is the centre position at which its edge just
        // touches the door. With 1.5 and 0.25 that is 1.25, so a kDoorX of 1.0 would have 0.25 to
        // spare.
        worst("door across", box.Inner(side) - halfWidth - SidePlanner::kDoorX);
        // Contact starts half a bicycle length before the box does, so that length is added to how
        // far the box reaches back from the hinge. The next row does the same beyond the hinge.
        worst("door before", SidePlanner::kDoorBefore - (hingeZ - box.min.z + halfLength));
        worst("door after", SidePlanner::kDoorAfter - (box.max.z - hingeZ + halfLength));
    }
    int pickups = 0;
    for (MoneyView* money : engine::core::FindObjectsOfType<MoneyView>()) {
        ++pickups;
        const glm::vec3 at = money->transform().position();
        const Extent box(*money->gameObject().GetComponent<engine::physics::BoxCollider>());
        worst("pick-up across", box.Inner(at.x > 0.0f ? 1 : -1) - halfWidth - SidePlanner::kPickupX);
        // The subtraction is the other way round from the row above: across, the trigger must stay
        // outside the limit, while along the road the planner's reach must cover it.
        worst("pick-up along", SidePlanner::kPickupReach - (box.FromZ(at.z) + halfLength));
        // Here a scooter does the touching, so its radius replaces the bicycle's half sizes, and a
        // single limit has to cover both axes.
        worst("scooter at a pick-up across", SpeedPlanner::kPickupTouch - (box.FromX(at.x) + radius));
        worst("scooter at a pick-up along", SpeedPlanner::kPickupTouch - (box.FromZ(at.z) + radius));
    }
    int boards = 0;
    for (SpringboardView* board : engine::core::FindObjectsOfType<SpringboardView>()) {
        ++boards;
        const glm::vec3 at = board->transform().position();
        const int side = at.x >= 0.0f ? 1 : -1;
        const Extent box(*board->gameObject().GetComponent<engine::physics::BoxCollider>());
        worst("springboard across", box.Inner(side) - halfWidth - SidePlanner::kBoardX);
        worst("springboard along", SidePlanner::kBoardReach - (box.FromZ(at.z) + halfLength));
        // Measured from the planner's fixed kBoardX on that side, not from the board's own x, so a
        // board standing off that line uses up some of the spare.
        worst("scooter at a springboard across",
              SpeedPlanner::kBoardTouchX -
                  (box.FromX(static_cast<float>(side) * SpeedPlanner::kBoardX) + radius));
        worst("scooter at a springboard along", SpeedPlanner::kBoardTouchZ - (box.FromZ(at.z) + radius));
    }
    // Without these counts a level lacking doors, pick-ups or boards would add no rows for them,
    // and the loop below would pass having compared nothing.
    ASSERT_GT(doors, 0);
    ASSERT_GT(pickups, 0);
    ASSERT_GT(boards, 0);
    // Kept out of the rows because it is a single comparison: the planner's body radius may equal
    // the real one but not exceed it.
    EXPECT_GE(radius, SpeedPlanner::kBodyRadius);
    // A spare of exactly 0 passes. Every row that falls short is reported under its name, which
    // tells which planner number the templates have outgrown.
    for (const auto& [what, value] : spare) {
        EXPECT_GE(value, 0.0f) << what;
    }
}

}  // namespace
}  // namespace doorzone
