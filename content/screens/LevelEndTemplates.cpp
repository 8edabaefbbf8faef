#include "screens/UiIcons.h"
#include "screens/UiKit.h"

#include <content/screens/ScreenTemplates.h>

#include <screens/levelend/FailView.h>
#include <screens/levelend/GameWinView.h>
#include <screens/levelend/InGameMenuView.h>

#include <engine/core/GameObject.h>
#include <engine/core/Templates.h>
#include <engine/ui/CanvasGroup.h>

namespace doorzone::ScreenTemplates {
namespace {

using engine::core::GameObject;
using engine::core::Transform;
using namespace UiKit;

constexpr glm::vec2 kCenter{0.5f, 0.5f};

// A full-screen dimmer that also keeps presses from reaching the touch pad below.
void Scrim(Transform& parent, engine::render::Color color) {
    Fill(parent, "Scrim").AddComponent<engine::ui::Image>().SetColor(color);
}

engine::ui::CanvasGroup& FadingRoot(GameObject& root) {
    root.AddComponent<engine::ui::RectTransform>().Stretch();
    auto& group = root.AddComponent<engine::ui::CanvasGroup>();
    group.SetAlpha(0.0f);
    return group;
}

void BuildGameWin(GameObject& root) {
    auto& group = FadingRoot(root);
    auto& view = root.AddComponent<GameWinView>();
    view.canvasGroup = group;
    Transform& t = root.transform();
    Scrim(t, Palette::kScrim);
    Panel(t, "Panel", kCenter, {0.0f, 40.0f}, {460.0f, 600.0f});
    Icon(t, "Glow", UiIcons::Glow(), kCenter, {0.0f, 270.0f}, {420.0f, 170.0f})
        .SetColor(engine::render::Color{Palette::kGold.r, Palette::kGold.g, Palette::kGold.b, 0.35f});

    // The titles grow louder with the multiplier.
    Transform& titles = Node(t, "WinTitle", kCenter, {0.0f, 270.0f}, {440.0f, 90.0f}).transform();
    view.winTitle = *titles.gameObject().GetComponent<engine::ui::RectTransform>();
    Title(titles, "Nice", "NICE!", kCenter, {0.0f, 0.0f}, {440.0f, 90.0f}, 52.0f, Palette::kText);
    Title(titles, "Great", "GREAT!", kCenter, {0.0f, 0.0f}, {440.0f, 90.0f}, 58.0f, Palette::kMint);
    Title(titles, "Awesome", "AWESOME!", kCenter, {0.0f, 0.0f}, {440.0f, 90.0f}, 60.0f, Palette::kOrange);
    Title(titles, "Legendary", "LEGENDARY!", kCenter, {0.0f, 0.0f}, {440.0f, 90.0f}, 56.0f, Palette::kGold);

    Label(t, "MultiplierCaption", "MULTIPLIER", kCenter, {0.0f, 180.0f}, {300.0f, 24.0f}, 18.0f, true,
          Palette::kTextMuted);
    view.x = Title(t, "Multiplier", "x1", kCenter, {0.0f, 105.0f}, {400.0f, 120.0f}, 104.0f, Palette::kGold);
    Box(t, "Divider", kCenter, {0.0f, 25.0f}, {360.0f, 3.0f}, Palette::kPanelLight).SetRaycastTarget(false);
    Label(t, "TotalCaption", "TOTAL CASH", kCenter, {18.0f, -10.0f}, {160.0f, 24.0f}, 18.0f, true,
          Palette::kTextMuted);
    auto& coin = Icon(t, "Coin", UiIcons::Coin(), kCenter, {-80.0f, -10.0f}, {32.0f, 32.0f});
    Label(coin.transform(), "Sign", "$", kCenter, {0.0f, 1.0f}, {32.0f, 32.0f}, 19.0f, true,
          Palette::kSunInk);
    view.moneyTotal =
        Label(t, "MoneyTotal", "x 0", kCenter, {0.0f, -70.0f}, {400.0f, 64.0f}, 50.0f, true, Palette::kText);
    view.nextLevel = Button(t, "NextLevel", "NEXT LEVEL", kCenter, {0.0f, -255.0f}, {340.0f, 100.0f},
                            Palette::kMint, Palette::kMintInk);
}

void BuildFail(GameObject& root) {
    auto& group = FadingRoot(root);
    auto& view = root.AddComponent<FailView>();
    view.canvasGroup = group;
    Transform& t = root.transform();
    Scrim(t, engine::render::Rgba(58, 8, 18, 150));
    Panel(t, "Panel", kCenter, {0.0f, 40.0f}, {460.0f, 480.0f});
    auto& badge = Box(t, "Badge", kCenter, {0.0f, 240.0f}, {116.0f, 116.0f}, Palette::kCoral, 58.0f);
    Label(badge.transform(), "Mark", "!", kCenter, {0.0f, 2.0f}, {116.0f, 116.0f}, 76.0f, true,
          Palette::kText);
    Title(t, "Title", "OUCH!", kCenter, {0.0f, 120.0f}, {420.0f, 80.0f}, 64.0f, Palette::kCoral);
    Label(t, "Body", "You crashed. Watch out for opening doors and scooters!", kCenter, {0.0f, 30.0f},
          {380.0f, 80.0f}, 23.0f, false, Palette::kTextMuted);
    Label(t, "Lost", "This level's cash is lost.", kCenter, {0.0f, -40.0f}, {380.0f, 30.0f}, 19.0f, false,
          Palette::kTextMuted);
    view.Restart = Button(t, "Restart", "TRY AGAIN", kCenter, {0.0f, -175.0f}, {340.0f, 100.0f},
                          Palette::kSun, Palette::kSunInk);
}

void BuildInGameMenu(GameObject& root) {
    root.AddComponent<engine::ui::RectTransform>().Stretch();
    auto& view = root.AddComponent<InGameMenuView>();
    Transform& t = root.transform();
    Scrim(t, Palette::kScrim);
    Panel(t, "Panel", kCenter, {0.0f, 0.0f}, {440.0f, 650.0f});
    Title(t, "Title", "PAUSED", kCenter, {0.0f, 245.0f}, {400.0f, 80.0f}, 56.0f, Palette::kText);
    view.Continue = Button(t, "Continue", "CONTINUE", kCenter, {0.0f, 135.0f}, {340.0f, 90.0f},
                           Palette::kMint, Palette::kMintInk);
    view.SaveGame = Button(t, "SaveGame", "SAVE GAME", kCenter, {0.0f, 20.0f}, {340.0f, 90.0f}, Palette::kSky,
                           Palette::kText);
    view.Settings = Button(t, "Settings", "SETTINGS", kCenter, {0.0f, -95.0f}, {340.0f, 90.0f},
                           Palette::kPanelLight, Palette::kText);
    view.GoMenu = Button(t, "GoMenu", "MAIN MENU", kCenter, {0.0f, -210.0f}, {340.0f, 90.0f},
                         Palette::kPanelLight, Palette::kText);
    view.Note = &Label(t, "Hint", InGameMenuView::kHint, kCenter, {0.0f, -290.0f}, {340.0f, 24.0f}, 17.0f,
                       false, Palette::kTextMuted);
}

}  // namespace

void RegisterLevelEnd(engine::core::Templates& templates) {
    templates.Register(kGameWinView, BuildGameWin);
    templates.Register(kFailView, BuildFail);
    templates.Register(kInGameMenuView, BuildInGameMenu);
}

}  // namespace doorzone::ScreenTemplates
