/*
 * Runs the win screen: it books the level's earnings, shows the result and loads the game scene
 * when the next-level button is pressed. OnShow drives the order: the fade starts, Settle updates
 * and saves the player's record, then ShowResult displays what Settle left in the members. The
 * _leaving flag keeps a second press from loading twice.
 */
#include <screens/levelend/GameWinViewController.h>

#include <screens/common/CustomUIComponentExtensions.h>
#include <screens/common/UiExtensions.h>
#include <screens/common/WidgetSelection.h>

#include <ecs/Components.h>
#include <ecs/EcsExtensions.h>
#include <ecs/game/systems/WinSettlement.h>

#include <engine/core/Log.h>
#include <engine/tween/Tweens.h>

#include <algorithm>
#include <cstdint>
#include <limits>
#include <string>

namespace doorzone {

void GameWinViewController::Inject(engine::di::Injector& in) {
    UiController::Inject(in);
    in(_playerData);
    in(_gameDataManager);
    in(_sceneLoadingManager);
    in(_world);
}

void GameWinViewController::Initialize() {
    if (GameWinView* view = View.Get(); view != nullptr && view->nextLevel) {
        SimpleUi::CustomButton& button = *view->nextLevel;
        CustomUIComponentExtensions::OnClickAsObservable(button)
            .Subscribe([this](engine::rx::Unit) { NextLevel(); })
            .AddTo(button.gameObject());
    }
}

// Maps the multiplier to one of four titles by upper bounds that are included: 2 gives 0, 3 gives
// 1, 8 gives 2 and 9 gives 3. Zero and negative values fall into the first.
int GameWinViewController::TitleIndex(std::int32_t value) {
    if (value <= 2) {
        return 0;
    }
    if (value <= 5) {
        return 1;
    }
    if (value <= 8) {
        return 2;
    }
    return 3;
}

void GameWinViewController::OnShow() {
    _leaving = false;
    GameWinView* view = View.Get();
    if (view != nullptr && view->canvasGroup) {
        UiExtensions::FadeInThenTakePresses(*view->canvasGroup, 1.0f);
    }
    // Has to come before ShowResult, which reads the xValue and totalMoney set here.
    Settle();
    ShowResult();
    if (view != nullptr && view->nextLevel) {
        SelectWidget(*view->nextLevel);
    }
}

void GameWinViewController::Settle() {
    // Cleared first so that a level without a player settles with zeros, not with the values of an
    // earlier showing.
    money = 0;
    xValue = 0;
    if (const auto player = EcsExtensions::GetEntity<PlayerComponent>(*_world); !player.IsNull()) {
        money = _world->GetOrAdd<MoneyComponent>(player).Value;
        xValue = _world->GetOrAdd<XComponent>(player).Value;
    } else {
        engine::core::Log().error("[GameWinViewController] The level has no player; nothing is earned");
    }
    CommonPlayerData& data = _playerData->GetData();
    // Copied before Settle, because data is a reference and its total is changed in place. The
    // difference is what was earned: 100 before and 130 after give 30. It is taken in 64 bits, so
    // a rise from -2,000,000,000 to 1,000,000,000 is capped at 2,147,483,647 instead of
    // overflowing.
    const std::int32_t previousTotal = data.TotalMoney;
    WinSettlement::Settle(data, money, xValue);
    totalMoney = data.TotalMoney;
    // A stored total below zero can leave more than a 32-bit gap to the new one.
    earnedMoney = static_cast<std::int32_t>(std::min<std::int64_t>(std::int64_t{totalMoney} - previousTotal,
                                                                   std::numeric_limits<std::int32_t>::max()));
    _playerData->Save(data);
    // A stored snapshot belongs to the level just won; left in place, every later start would restore it.
    if (!_gameDataManager->NewGame()) {
        _gameDataManager->RemoveLiveGameState();
    }
}

void GameWinViewController::ShowResult() {
    GameWinView* view = View.Get();
    if (view == nullptr) {
        return;
    }
    if (view->x) {
        // Not "x" + ...: GCC 12's -Wrestrict misreads that addition in release builds.
        view->x->SetText(std::string("x").append(std::to_string(xValue)));
    }
    if (view->moneyTotal) {
        view->moneyTotal->SetText("x " + std::to_string(totalMoney));
    }
    if (view->winTitle) {
        engine::core::Transform& titles = view->winTitle->transform();
        // TitleIndex returns 0 to 3, so only the first four children count as titles; others are
        // left as they are.
        const std::size_t count = std::min<std::size_t>(4, titles.childCount());
        for (std::size_t i = 0; i < count; ++i) {
            titles.GetChild(i).gameObject().SetActive(false);
        }
        const auto chosen = static_cast<std::size_t>(TitleIndex(xValue));
        // A view with fewer titles shows none when the chosen one is missing: with three children,
        // a multiplier of 9 picks index 3 and all stay hidden.
        if (chosen < count) {
            titles.GetChild(chosen).gameObject().SetActive(true);
        }
    }
}

void GameWinViewController::NextLevel() {
    if (_leaving) {
        return;
    }
    _leaving = true;
    // Tweens are stopped before the load, so that none runs on against objects of the scene being
    // left.
    engine::tween::KillAll(false);
    _sceneLoadingManager->LoadScene(EScene::Game);
}

}  // namespace doorzone
