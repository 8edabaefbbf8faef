/*
 * Checks what happens when a level ends or is interrupted: a win pays out and picks a title, a
 * failure reloads the scene, and the in-game menu freezes, saves, resumes or leaves the ride. The
 * tests put values on the fixture's player entity, open a window through the signal bus, call the
 * resolved view controllers directly, and then read the views, the window stacks and the in-memory
 * stores. World, stacks and stores last for a whole test, so the loops over level-end windows
 * reset the Local stack after each pass.
 */
#include "ScreensFixture.h"

#include <persistence/SaveGameSystem.h>

#include <engine/core/Time.h>
#include <engine/ecs/SystemGroup.h>
#include <engine/tween/Tweens.h>

namespace doorzone::testing {
namespace {

class LevelEndTest : public ScreensFixture {
  protected:
    // Both components are written before the window opens, because callers read the payout right
    // after this returns, without stepping a frame.
    void Win(std::int32_t money, std::int32_t gate) {
        world_.GetOrAdd<MoneyComponent>(player_).Value = money;
        world_.GetOrAdd<XComponent>(player_).Value = gate;
        SimpleUi::OpenWindow<GameWinWindow>(Bus());
    }
    // Returns the index of the active title among the first four children, or -1 when none is
    // active. With two active, the expectation fails and the later index is returned.
    int ShownTitle() {
        auto& titles = Resolve<GameWinView>().winTitle->transform();
        int shown = -1;
        for (std::size_t i = 0; i < 4; ++i) {
            if (titles.GetChild(i).gameObject().activeSelf()) {
                EXPECT_EQ(shown, -1) << "one title at a time";
                shown = static_cast<int>(i);
            }
        }
        return shown;
    }
};

TEST_F(LevelEndTest, WinSettlesTheLevelAndPicksTheTitleByMultiplier) {
    struct Row {
        std::int32_t gate;
        int title;
    };
    // The title changes at multipliers 3, 6 and 9, and the rows sit on both sides of each step: 2
    // still gives title 0, 3 gives title 1.
    const Row rows[] = {{0, 0}, {2, 0}, {3, 1}, {5, 1}, {6, 2}, {8, 2}, {9, 3}, {10, 3}};
    for (const Row& row : rows) {
        SCOPED_TRACE(row.gate);
        // Starts each row from level 6 and 100 money, so one payout does not carry into the next.
        // Gate 3 then earns 12 * 3 = 36 and the total becomes 136.
        PlayerData() = CommonPlayerData{6, 100, false};
        const int savesBefore = playerDao_.saves;
        Win(12, row.gate);
        auto& view = Resolve<GameWinView>();
        EXPECT_EQ(view.x->text(), "x" + std::to_string(row.gate));
        EXPECT_EQ(view.moneyTotal->text(), "x " + std::to_string(100 + 12 * row.gate));
        EXPECT_EQ(ShownTitle(), row.title);
        // A hard assertion, because the lines below dereference the stored optional, which is
        // empty until the first save.
        ASSERT_EQ(playerDao_.saves, savesBefore + 1);
        EXPECT_EQ(playerDao_.stored->TotalMoney, 100 + 12 * row.gate);
        EXPECT_EQ(playerDao_.stored->Level, 7) << "the level rises even when nothing is earned";
        EXPECT_EQ(Resolve<GameWinViewController>().EarnedMoney(), 12 * row.gate);
        LocalStack().Reset();
    }
}

// SetUp gives the player no XComponent, so the multiplier counts as 0 and 30 * 0 pays nothing.
TEST_F(LevelEndTest, WinWithoutAGateComponentEarnsNothingButStillRaisesTheLevel) {
    world_.GetOrAdd<MoneyComponent>(player_).Value = 30;
    SimpleUi::OpenWindow<GameWinWindow>(Bus());
    EXPECT_EQ(Resolve<GameWinView>().x->text(), "x0");
    EXPECT_EQ(playerDao_.stored->TotalMoney, 0);
    EXPECT_EQ(playerDao_.stored->Level, 1);
}

TEST_F(LevelEndTest, WinOfASavedLevelRemovesItsSnapshot) {
    auto& gameState = project_.Resolve<IGameStateService<GameState>>();
    gameState.GetData().SaveState.push_back(SaveState{});
    // One default entry in SaveState already counts as a saved game. Checking that first shows
    // that the later true comes from the win.
    ASSERT_FALSE(project_.Resolve<IGameDataManager>().NewGame());
    Win(10, 2);
    EXPECT_TRUE(project_.Resolve<IGameDataManager>().NewGame());
}

TEST_F(LevelEndTest, NextLevelAndRestartStopTweensWithoutTheirCompletionsAndLeaveOnce) {
    struct Row {
        const char* window;
        bool win;
    };
    for (const Row& row : {Row{"win", true}, Row{"fail", false}}) {
        SCOPED_TRACE(row.window);
        // Only the loads are cleared per row. The reload count runs on, so the one reload expected
        // after the loop belongs to the fail row. A reload also appears in loads, because the
        // recording loader forwards it under the current scene name.
        loader_.loads.clear();
        auto& dummy = engine::core::GameObject::Create("CameraMove");
        bool completed = false;
        engine::tween::MoveX(dummy.transform(), 10.0f, 1.0f).OnComplete([&completed] { completed = true; });
        if (row.win) {
            SimpleUi::OpenWindow<GameWinWindow>(Bus());
        } else {
            SimpleUi::OpenWindow<FailWindow>(Bus());
        }
        Step(10);
        // The tween is partway here. After the presses it must neither move on nor report
        // completion, which the ninety further frames would reveal.
        const float stoppedAt = dummy.transform().position().x;
        for (int press = 0; press < 2; ++press) {
            if (row.win) {
                Resolve<GameWinViewController>().NextLevel();
            } else {
                Resolve<FailViewController>().Restart();
            }
        }
        Step(90);
        EXPECT_FALSE(completed);
        EXPECT_FLOAT_EQ(dummy.transform().position().x, stoppedAt);
        EXPECT_EQ(loader_.loads, std::vector<std::string>{"Game"});
        LocalStack().Reset();
    }
    EXPECT_EQ(loader_.reloads, 1);
}

TEST_F(LevelEndTest, FailRestartSavesNothing) {
    world_.GetOrAdd<MoneyComponent>(player_).Value = 50;
    SimpleUi::OpenWindow<FailWindow>(Bus());
    Step(30);
    EXPECT_FLOAT_EQ(Resolve<FailView>().canvasGroup->alpha(), 1.0f);
    Resolve<FailViewController>().Restart();
    EXPECT_EQ(playerDao_.saves, 0);
    EXPECT_EQ(loader_.reloads, 1);
}

TEST_F(LevelEndTest, InGameMenuFreezesTheLevelAndContinueResumesIt) {
    Ride();
    auto& rider = engine::core::GameObject::Create("Rider");
    engine::tween::MoveZ(rider.transform(), 100.0f, 10.0f);
    SimpleUi::OpenWindow<InGameMenuWindow>(Bus());
    auto& menu = Resolve<InGameMenuView>();
    EXPECT_EQ(engine::ui::EventSystem::current()->currentSelectedGameObject(), &menu.GoMenu->gameObject());
    // One frame passes before the position is read, so movement in the frame that takes up the
    // pause does not count.
    Step();
    const float frozenAt = rider.transform().position().z;
    Step(30);
    EXPECT_FLOAT_EQ(engine::core::Time::deltaTime(), 0.0f);
    EXPECT_FLOAT_EQ(rider.transform().position().z, frozenAt);

    Resolve<InGameMenuViewController>().Continue();
    EXPECT_EQ(TopName(), "GetType");
    Step(30);
    EXPECT_GT(rider.transform().position().z, frozenAt);
}

TEST_F(LevelEndTest, SavingFromTheMenuWritesASnapshotEachTimeAndKeepsTheMenuOpen) {
    Ride();
    // These entities get a UIdComponent, while SetUp gives none to the stage and player entities,
    // hence a snapshot of 3.
    for (int i = 0; i < 3; ++i) {
        auto uid = world_.NewEntity();
        world_.GetOrAdd<UIdComponent>(uid).Value = RimoUtils::Uid(i);
    }
    SaveGameSystem saveSystem(&project_.Resolve<IGameStateService<GameState>>());
    engine::ecs::SystemGroup systems(world_);
    systems.Add(saveSystem);
    systems.Init();

    SimpleUi::OpenWindow<InGameMenuWindow>(Bus());
    auto& menu = Resolve<InGameMenuViewController>();
    for (int save = 1; save <= 2; ++save) {
        menu.SaveGame();
        // The fixture's frame hook ticks only the containers, so the system group must be run by
        // hand for the save request to be handled.
        systems.Run();
        Step(5);
        EXPECT_EQ(TopName(), "InGameMenu");
        // Still 3 after the second save, not 6: a new snapshot replaces the old one.
        EXPECT_EQ(project_.Resolve<IGameStateService<GameState>>().GetData().SaveState.size(), 3u);
    }
    EXPECT_EQ(Count<SaveGameEventComponent>(), 0);
    systems.Destroy();
}

TEST_F(LevelEndTest, MainMenuClosesTheMenuAndLoadsTheMenuBehindTheBlackScreen) {
    Ride();
    SimpleUi::OpenWindow<InGameMenuWindow>(Bus());
    Resolve<InGameMenuViewController>().GoMenu();
    Resolve<InGameMenuViewController>().GoMenu();
    EXPECT_EQ(TopName(), "GetType");
    ASSERT_EQ(ProjectStack().Windows().size(), 1u);
    EXPECT_EQ(ProjectStack().Windows().back()->Name(), "BlackScreen");
    EXPECT_TRUE(loader_.loads.empty());
    // The black screen finishes while the time scale is 0, so its progress cannot depend on scaled
    // time.
    Step(12);
    EXPECT_EQ(loader_.loads, std::vector<std::string>{"MainMenu"});
    EXPECT_TRUE(ProjectStack().Windows().empty());
    EXPECT_FLOAT_EQ(engine::core::Time::timeScale(), 0.0f) << "the level stays frozen until it is unloaded";
    // Disposing the scene restores the global time scale. TearDown disposes it again, and the
    // frame hook skips a disposed scene.
    scene_->Dispose();
    EXPECT_FLOAT_EQ(engine::core::Time::timeScale(), 1.0f);
}

}  // namespace
}  // namespace doorzone::testing
