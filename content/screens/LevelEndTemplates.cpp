/*
 * Builds the three panels that interrupt a ride: level won, crashed and paused. Each builder adds
 * its view to the root, lays a scrim over the game, puts a panel on top and then places texts and
 * buttons, handing the view the parts it has to change or listen to. The win and crash screens
 * start from a fading root and pass its group to the view, while the pause menu uses a plain
 * stretched root. Offsets count from the middle of the screen, not from the panel, so moving or
 * resizing a panel means moving its contents too.
 */
#include "screens/UiIcons.h"
#include "screens/UiKit.h"

#include <content/screens/ScreenTemplates.h>

#include <screens/levelend/FailView.h>
#include <screens/levelend/GameWinView.h>
#include <screens/levelend/InGameMenuView.h>

#include <engine/core/GameObject.h>
#include <engine/core/Templates.h>

namespace doorzone::ScreenTemplates {
namespace {

using engine::core::GameObject;
using engine::core::Transform;
using namespace UiKit;

void BuildGameWin(GameObject& root) {
    auto& group = FadingRoot(root);
    auto& view = root.AddComponent<GameWinView>();
    view.canvasGroup = group;
    Transform& t = root.transform();
    Scrim(t);
    Panel(t, "Panel", kCenter, {0.0f, 40.0f}, {460.0f, 600.0f});
    // Created before the titles so that it lies behind them, and tinted at 0.35 alpha to stay a
    // soft shine.
    Icon(t, "Glow", UiIcons::Glow(), kCenter, {0.0f, 270.0f}, {420.0f, 170.0f})
        .SetColor(engine::render::Color{Palette::kGold.r, Palette::kGold.g, Palette::kGold.b, 0.35f});

    // The titles grow louder with the multiplier.
    Transform& titles = Node(t, "WinTitle", kCenter, {0.0f, 270.0f}, {440.0f, 90.0f}).transform();
    // The view gets the holder of the titles, so the whole group can be moved or scaled as one.
    // The lookup result is dereferenced unchecked, so the node must carry a RectTransform.
    view.winTitle = *titles.gameObject().GetComponent<engine::ui::RectTransform>();
    // The four titles fill the same 440 x 90 rectangle and are all created active, so they overlap
    // until one is chosen and the rest are hidden.
    Title(titles, "Nice",
          {.text = "NICE!", .size = {440.0f, 90.0f}, .fontSize = 52.0f, .color = Palette::kText});
    Title(titles, "Great",
          {.text = "GREAT!", .size = {440.0f, 90.0f}, .fontSize = 58.0f, .color = Palette::kMint});
    Title(titles, "Awesome",
          {.text = "AWESOME!", .size = {440.0f, 90.0f}, .fontSize = 60.0f, .color = Palette::kOrange});
    Title(titles, "Legendary",
          {.text = "LEGENDARY!", .size = {440.0f, 90.0f}, .fontSize = 56.0f, .color = Palette::kGold});

    Label(t, "MultiplierCaption",
          {.text = "MULTIPLIER",
           .offset = {0.0f, 180.0f},
           .size = {300.0f, 24.0f},
           .fontSize = 18.0f,
           .bold = true,
           .color = Palette::kTextMuted});
    view.x = Title(t, "Multiplier",
                   {.text = "x1",
                    .offset = {0.0f, 105.0f},
                    .size = {400.0f, 120.0f},
                    .fontSize = 104.0f,
                    .color = Palette::kGold});
    Box(t, "Divider", kCenter, {0.0f, 25.0f}, {360.0f, 3.0f}, Palette::kPanelLight).SetRaycastTarget(false);
    Label(t, "TotalCaption",
          {.text = "TOTAL CASH",
           .offset = {18.0f, -10.0f},
           .size = {160.0f, 24.0f},
           .fontSize = 18.0f,
           .bold = true,
           .color = Palette::kTextMuted});
    // The coin covers x from -96 to -64 and the caption's box starts at -62, so the two read as
    // one row centred under the divider. The caption's offset of 18 makes room for the coin.
    auto& coin = Icon(t, "Coin", UiIcons::Coin(), kCenter, {-80.0f, -10.0f}, {32.0f, 32.0f});
    Label(coin.transform(), "Sign",
          {.text = "$",
           .offset = {0.0f, 1.0f},
           .size = {32.0f, 32.0f},
           .fontSize = 19.0f,
           .bold = true,
           .color = Palette::kSunInk});
    // A starting text in the same "x" form; the real total is for the view to write.
    view.moneyTotal = Label(t, "MoneyTotal",
                            {.text = "x 0",
                             .offset = {0.0f, -70.0f},
                             .size = {400.0f, 64.0f},
                             .fontSize = 50.0f,
                             .bold = true,
                             .color = Palette::kText});
    // The panel reaches down to y = -260 (40 - 300) and the button spans -305 to -205, so it
    // straddles the lower edge. Keep that in mind when changing the panel's height.
    view.nextLevel = Button(t, "NextLevel",
                            {.label = "NEXT LEVEL",
                             .offset = {0.0f, -255.0f},
                             .size = {340.0f, 100.0f},
                             .face = Palette::kMint,
                             .ink = Palette::kMintInk});
}

void BuildFail(GameObject& root) {
    auto& group = FadingRoot(root);
    auto& view = root.AddComponent<FailView>();
    view.canvasGroup = group;
    Transform& t = root.transform();
    // Replaces the default scrim colour with a dark red at 150 of 255, about 59 percent opaque,
    // which sets a crash apart from the other panels.
    Scrim(t, engine::render::Rgba(58, 8, 18, 150));
    Panel(t, "Panel", kCenter, {0.0f, 40.0f}, {460.0f, 480.0f});
    // A radius of 58 on a 116 square gives a circle. Centred at y = 240, it spans 182 to 298 and
    // so sticks out 18 above the panel's top edge at 280.
    auto& badge = Box(t, "Badge", kCenter, {0.0f, 240.0f}, {116.0f, 116.0f}, Palette::kCoral, 58.0f);
    Label(badge.transform(), "Mark",
          {.text = "!",
           .offset = {0.0f, 2.0f},
           .size = {116.0f, 116.0f},
           .fontSize = 76.0f,
           .bold = true,
           .color = Palette::kText});
    Title(t, "Title",
          {.text = "OUCH!",
           .offset = {0.0f, 120.0f},
           .size = {420.0f, 80.0f},
           .fontSize = 64.0f,
           .color = Palette::kCoral});
    // The box is 80 high for a font of 23, which leaves room for the sentence to wrap within 380
    // units.
    Label(t, "Body",
          {.text = "You crashed. Watch out for opening doors and scooters!",
           .offset = {0.0f, 30.0f},
           .size = {380.0f, 80.0f},
           .fontSize = 23.0f,
           .color = Palette::kTextMuted});
    Label(t, "Lost",
          {.text = "This level's cash is lost.",
           .offset = {0.0f, -40.0f},
           .size = {380.0f, 30.0f},
           .fontSize = 19.0f,
           .color = Palette::kTextMuted});
    // Spans -225 to -125 against a panel bottom of -200, so it hangs over the edge like the button
    // on the win screen.
    view.Restart = Button(t, "Restart",
                          {.label = "TRY AGAIN",
                           .offset = {0.0f, -175.0f},
                           .size = {340.0f, 100.0f},
                           .face = Palette::kSun,
                           .ink = Palette::kSunInk});
}

void BuildInGameMenu(GameObject& root) {
    // There is no canvas group here, so this view has nothing to fade through, unlike the win and
    // crash screens.
    root.AddComponent<engine::ui::RectTransform>().Stretch();
    auto& view = root.AddComponent<InGameMenuView>();
    Transform& t = root.transform();
    Scrim(t);
    Panel(t, "Panel", kCenter, {0.0f, 0.0f}, {440.0f, 650.0f});
    Title(t, "Title",
          {.text = "PAUSED",
           .offset = {0.0f, 245.0f},
           .size = {400.0f, 80.0f},
           .fontSize = 56.0f,
           .color = Palette::kText});
    // The four buttons are 90 high and 115 apart (135, 20, -95, -210), leaving gaps of 25. The
    // last one ends at -255 and the panel at -325, so a fifth button would need a taller panel or
    // tighter steps.
    view.Continue = Button(t, "Continue",
                           {.label = "CONTINUE",
                            .offset = {0.0f, 135.0f},
                            .size = {340.0f, 90.0f},
                            .face = Palette::kMint,
                            .ink = Palette::kMintInk});
    view.SaveGame = Button(t, "SaveGame",
                           {.label = "SAVE GAME",
                            .offset = {0.0f, 20.0f},
                            .size = {340.0f, 90.0f},
                            .face = Palette::kSky,
                            .ink = Palette::kText});
    view.Settings = Button(t, "Settings",
                           {.label = "SETTINGS",
                            .offset = {0.0f, -95.0f},
                            .size = {340.0f, 90.0f},
                            .face = Palette::kPanelLight,
                            .ink = Palette::kText});
    view.GoMenu = Button(t, "GoMenu",
                         {.label = "MAIN MENU",
                          .offset = {0.0f, -210.0f},
                          .size = {340.0f, 90.0f},
                          .face = Palette::kPanelLight,
                          .ink = Palette::kText});
    // The view holds a plain pointer to this label, so it is valid just as long as the label
    // lives. The wording comes from the view's own constant, which lets the view put the same hint
    // back after showing something else.
    view.Note = &Label(t, "Hint",
                       {.text = InGameMenuView::kHint,
                        .offset = {0.0f, -290.0f},
                        .size = {340.0f, 24.0f},
                        .fontSize = 17.0f,
                        .color = Palette::kTextMuted});
}

}  // namespace

// The keys are what the rest of the game asks for, so each must stay paired with the builder that
// adds the matching view.
void RegisterLevelEnd(engine::core::Templates& templates) {
    templates.Register(kGameWinView, BuildGameWin);
    templates.Register(kFailView, BuildFail);
    templates.Register(kInGameMenuView, BuildInGameMenu);
}

}  // namespace doorzone::ScreenTemplates
