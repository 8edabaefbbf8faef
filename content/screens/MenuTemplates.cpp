/*
 * Builds the splash screen, the main menu, the yes/no dialog and the black cover. Splash and main
 * menu share a painted road and a two-line logo; Backdrop is drawn first and must get the same
 * height as Logo, since it leaves out the road dashes there. As on the other screens, the builders
 * add the view to the root and store the parts it needs in its fields. Some parts are created
 * switched off or transparent and wait for their view to bring them up.
 */
#include "screens/UiIcons.h"
#include "screens/UiKit.h"

#include <content/screens/ScreenTemplates.h>

#include <screens/blackscreen/BlackScreenView.h>
#include <screens/menu/ConsentPopUpTarget.h>
#include <screens/menu/MainMenuView.h>
#include <screens/menu/SplashScreenView.h>

#include <engine/core/GameObject.h>
#include <engine/core/Templates.h>

#include <cmath>

namespace doorzone::ScreenTemplates {
namespace {

using engine::core::GameObject;
using engine::core::Transform;
using namespace UiKit;

// The night backdrop with a road running up the middle, its lane dashes and a warm glow behind the title.
void Backdrop(Transform& t, float logoY) {
    // Comes first so that the road, the glow and the rest are drawn over it.
    Fill(t, "Night").AddComponent<engine::ui::Image>().SetColor(Palette::kNight);
    Box(t, "Road", kCenter, {0.0f, 0.0f}, {250.0f, 4000.0f}, engine::render::Rgba(44, 50, 70))
        .SetRaycastTarget(false);
    // The road is 250 wide, so its edge is at 125. A curb 12 wide centred at 131 runs from 125 to
    // 137 and touches the road without covering it. The height of 4000 keeps the strips running
    // off both ends of tall windows.
    Box(t, "CurbLeft", kCenter, {-131.0f, 0.0f}, {12.0f, 4000.0f}, engine::render::Rgba(236, 236, 240, 60))
        .SetRaycastTarget(false);
    Box(t, "CurbRight", kCenter, {131.0f, 0.0f}, {12.0f, 4000.0f}, engine::render::Rgba(236, 236, 240, 60))
        .SetRaycastTarget(false);
    // Dashes stand 90 apart from -1080 to 1080, well past the 480 above and below the middle that
    // the reference height shows. Each is 46 long, which leaves gaps of 44.
    for (int i = -12; i <= 12; ++i) {
        // No dashes behind the logo, so it reads cleanly.
        if (std::abs(static_cast<float>(i) * 90.0f - logoY) < 120.0f) {
            // With the logo at 150 this drops the dashes at 90 and 180, while the one at 270 stays
            // because it is exactly 120 away. With the logo at 200 it drops 90, 180 and 270.
            continue;
        }
        Box(t, "Dash", kCenter, {0.0f, static_cast<float>(i) * 90.0f}, {10.0f, 46.0f},
            engine::render::Rgba(255, 214, 64, 90), 5.0f)
            .SetRaycastTarget(false);
    }
    // The glow stays at 180 whatever logoY is, which lies between the two logo heights in use, 150
    // and 200. A logo placed far from there would lose its glow.
    Icon(t, "Glow", UiIcons::Glow(), kCenter, {0.0f, 180.0f}, {620.0f, 420.0f})
        .SetColor(engine::render::Color{Palette::kSun.r, Palette::kSun.g, Palette::kSun.b, 0.22f});
}

// The lines are 100 apart in boxes 110 high, so together they reach from y - 100 to y + 110. That
// is inside the 120 that Backdrop keeps free of dash centres on either side.
void Logo(Transform& t, float y) {
    Title(t, "LogoDoor",
          {.text = "DOOR",
           .offset = {0.0f, y + 55.0f},
           .size = {480.0f, 110.0f},
           .fontSize = 104.0f,
           .color = Palette::kSun});
    Title(t, "LogoZone",
          {.text = "ZONE",
           .offset = {0.0f, y - 45.0f},
           .size = {480.0f, 110.0f},
           .fontSize = 104.0f,
           .color = Palette::kText});
}

void BuildSplash(GameObject& root) {
    root.AddComponent<engine::ui::RectTransform>().Stretch();
    root.AddComponent<SplashScreenView>();
    Transform& t = root.transform();
    Backdrop(t, 150.0f);
    Logo(t, 150.0f);
    auto& coin = Icon(t, "Coin", UiIcons::Coin(), kCenter, {0.0f, -40.0f}, {84.0f, 84.0f});
    Label(coin.transform(), "Sign",
          {.text = "$",
           .offset = {0.0f, 2.0f},
           .size = {84.0f, 84.0f},
           .fontSize = 48.0f,
           .bold = true,
           .color = Palette::kSunInk});
    // The escapes are the UTF-8 bytes of a middle dot. A hex escape swallows any hex digits that
    // follow it, so keep a space or the end of the literal after one: a letter from a to f
    // directly behind it would change the character.
    Label(t, "Tagline",
          {.text = "ride \xC2\xB7 grab \xC2\xB7 dodge",
           .offset = {0.0f, -120.0f},
           .size = {480.0f, 36.0f},
           .fontSize = 26.0f,
           .color = Palette::kTextMuted});
    Label(t, "Loading",
          {.text = "loading\xE2\x80\xA6",
           .anchor = kBottom,
           .offset = {0.0f, 80.0f},
           .size = {300.0f, 30.0f},
           .fontSize = 20.0f,
           .color = Palette::kTextMuted});
}

void BuildMainMenu(GameObject& root) {
    root.AddComponent<engine::ui::RectTransform>().Stretch();
    auto& view = root.AddComponent<MainMenuView>();
    Transform& t = root.transform();
    Backdrop(t, 200.0f);
    Logo(t, 200.0f);
    Label(t, "Tagline",
          {.text = "Grab the cash beside parked cars \xE2\x80\x94 then dodge their doors!",
           .offset = {0.0f, 50.0f},
           .size = {420.0f, 70.0f},
           .fontSize = 22.0f,
           .color = Palette::kTextMuted});
    view.NewGame = Button(t, "NewGame",
                          {.label = "PLAY",
                           .offset = {0.0f, -140.0f},
                           .size = {330.0f, 110.0f},
                           .face = Palette::kSun,
                           .ink = Palette::kSunInk});
    view.Settings = Button(t, "Settings",
                           {.label = "SETTINGS",
                            .offset = {0.0f, -270.0f},
                            .size = {260.0f, 78.0f},
                            .face = Palette::kPanelLight,
                            .ink = Palette::kText});
    // The notice starts hidden with empty text, and its label is a child, so both appear together.
    // The view gets the text to fill and the object to switch on. The box takes no presses.
    auto& notice = Box(t, "StorageNotice", kTop, {0.0f, -62.0f}, {480.0f, 84.0f}, Palette::kChip, 18.0f);
    notice.SetRaycastTarget(false);
    view.StorageNoticeText =
        Label(notice.transform(), "Text",
              {.text = "", .size = {440.0f, 76.0f}, .fontSize = 18.0f, .color = Palette::kCoral});
    view.StorageNotice = notice.gameObject();
    notice.gameObject().SetActive(false);
    Label(t, "Controls",
          {.text = "Tap or Space: faster \xC2\xB7 Swipe or \xE2\x86\x90 \xE2\x86\x92: change side",
           .anchor = kBottom,
           .offset = {0.0f, 90.0f},
           .size = {480.0f, 60.0f},
           .fontSize = 18.0f,
           .color = Palette::kTextMuted});
}

void BuildConsent(GameObject& root) {
    auto& group = FadingRoot(root);
    auto& view = root.AddComponent<ConsentPopUpTarget>();
    view.canvasGroup = group;
    Transform& t = root.transform();
    Scrim(t);
    Panel(t, "Panel", kCenter, {0.0f, 0.0f}, {450.0f, 320.0f});
    // A general question that stands until the view sets a specific one. The box is 130 high so a
    // longer question can wrap.
    view.Title = Label(t, "Title",
                       {.text = "Are you sure?",
                        .offset = {0.0f, 55.0f},
                        .size = {390.0f, 130.0f},
                        .fontSize = 30.0f,
                        .bold = true,
                        .color = Palette::kText});
    // Yes covers x from -185 to -15 and No from 15 to 185, which leaves 30 between them and 40 to
    // the panel's edges.
    view.Yes = Button(t, "Yes",
                      {.label = "YES",
                       .offset = {-100.0f, -85.0f},
                       .size = {170.0f, 84.0f},
                       .face = Palette::kMint,
                       .ink = Palette::kMintInk});
    view.No = Button(t, "No",
                     {.label = "NO",
                      .offset = {100.0f, -85.0f},
                      .size = {170.0f, 84.0f},
                      .face = Palette::kPanelLight,
                      .ink = Palette::kText});
    // Created last so that it lies over both buttons: while active, its clear image catches the
    // presses meant for them. It has to start inactive, or the dialog could not be answered.
    GameObject& block = Fill(t, "BlockMouse");
    block.AddComponent<engine::ui::Image>().SetColor(engine::render::Colors::Clear);
    block.SetActive(false);
    view.blockMouse = block;
}

void BuildBlackScreen(GameObject& root) {
    root.AddComponent<engine::ui::RectTransform>().Stretch();
    auto& image = root.AddComponent<engine::ui::Image>();
    // Black with zero alpha, so the cover is invisible at first. The view fades the screen by
    // changing the colour of this one image.
    image.SetColor(engine::render::Color{0.0f, 0.0f, 0.0f, 0.0f});
    root.AddComponent<BlackScreenView>().image = image;
}

}  // namespace

// Registers the builders without running them, so the order of these lines doesn't decide when a
// screen appears.
void RegisterMenus(engine::core::Templates& templates) {
    templates.Register(kSplashScreenView, BuildSplash);
    templates.Register(kMainMenuView, BuildMainMenu);
    templates.Register(kConsentPopUpView, BuildConsent);
    templates.Register(kBlackScreenView, BuildBlackScreen);
}

}  // namespace doorzone::ScreenTemplates
