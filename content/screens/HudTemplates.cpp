/*
 * Builds the widget trees for the riding part of the game: the start prompt, the top bar, the two
 * hint cards, the touch layer and a separate overlay canvas. Each builder receives a root object,
 * adds the view component to it, creates the children through the UiKit helpers and stores
 * references to the moving or clickable parts in the view's fields. Texts and bar lengths set here
 * are starting states, and changing them later is left to the views. RegisterHud at the end ties
 * each builder to its template key, so a builder runs when its template is asked for, not at
 * registration.
 */
#include "screens/CanvasFit.h"
#include "screens/UiIcons.h"
#include "screens/UiKit.h"

#include <content/screens/ScreenTemplates.h>

#include <screens/hud/EducationView.h>
#include <screens/hud/FocusView.h>
#include <screens/hud/HUDView.h>
#include <screens/hud/StartToPlayView.h>
#include <screens/hud/TouchpadView.h>

#include <ecs/game/systems/SwipeDetector.h>

#include <engine/core/GameObject.h>
#include <engine/core/Templates.h>
#include <engine/ui/Canvas.h>
#include <engine/ui/CanvasScaler.h>
#include <engine/ui/GraphicRaycaster.h>

namespace doorzone::ScreenTemplates {
namespace {

using engine::core::GameObject;
using engine::core::Transform;
using namespace UiKit;

void BuildStartToPlay(GameObject& root) {
    root.AddComponent<engine::ui::RectTransform>().Stretch();
    auto& view = root.AddComponent<StartToPlayView>();
    Transform& t = root.transform();
    // The canvas grows wider than the 540 reference in wide windows, so 4000 keeps the band
    // reaching both sides. The offset of 170 is half the height, which puts the lower edge on the
    // bottom of the screen. It gives up its raycast target so a press beside the button isn't
    // caught by the band.
    Box(t, "Band", kBottom, {0.0f, 170.0f}, {4000.0f, 340.0f}, Palette::kScrim).SetRaycastTarget(false);
    Title(t, "Ready",
          {.text = "READY?",
           .anchor = kBottom,
           .offset = {0.0f, 292.0f},
           .size = {480.0f, 70.0f},
           .fontSize = 56.0f,
           .color = Palette::kText});
    Label(t, "Tagline",
          {.text = "Grab the cash, dodge the doors",
           .anchor = kBottom,
           .offset = {0.0f, 240.0f},
           .size = {480.0f, 32.0f},
           .fontSize = 22.0f,
           .color = Palette::kTextMuted});
    // Unlike the band behind it, the button has to stay a raycast target. The view keeps the
    // reference so that it can react to the click.
    view.StartToPlay = Button(t, "StartToPlay",
                              {.label = "RIDE!",
                               .anchor = kBottom,
                               .offset = {0.0f, 140.0f},
                               .size = {320.0f, 100.0f},
                               .face = Palette::kSun,
                               .ink = Palette::kSunInk});
}

// A dark rounded chip of the HUD's top bar with a caption under its value.
engine::ui::Text& Chip(Transform& bar, const std::string& name, glm::vec2 anchor, glm::vec2 offset,
                       const std::string& caption, engine::render::Color fill, engine::render::Color ink) {
    // The corner radius of 39 is half the height of 78, so the ends are full half circles. Change
    // both together.
    auto& chip = Box(bar, name, anchor, offset, {168.0f, 78.0f}, fill, 39.0f);
    // The caption and value sit 26 right of the middle, which leaves the left end free for the
    // icon BuildHud adds. The caption is muted when the ink is the normal text colour; any other
    // ink is used for the caption too, so it stays readable on a coloured fill.
    Label(chip.transform(), "Caption",
          {.text = caption,
           .anchor = kBottom,
           .offset = {26.0f, 18.0f},
           .size = {110.0f, 20.0f},
           .fontSize = 14.0f,
           .bold = true,
           .color = ink == Palette::kText ? Palette::kTextMuted : ink});
    // Returns the value label rather than the chip, because that is what the view rewrites. A
    // caller that needs the chip itself goes through the label's parent.
    return Label(chip.transform(), "Value",
                 {.text = "0",
                  .offset = {26.0f, 8.0f},
                  .size = {110.0f, 40.0f},
                  .fontSize = 34.0f,
                  .bold = true,
                  .color = ink});
}

void BuildHud(GameObject& root) {
    auto& group = FadingRoot(root);
    auto& view = root.AddComponent<HUDView>();
    view.canvasGroup = group;
    // The bar is 520 wide, 10 short of the 540 reference on each side. Measured from its left
    // edge, the speed chip covers 8 to 176, the level chip 194 to 326 and the cash chip 344 to
    // 512, so there are 18 units between neighbours. Widening one chip means moving the others.
    Transform& bar = Node(root.transform(), "TopBar", kTop, {0.0f, -76.0f}, {520.0f, 96.0f}).transform();

    engine::ui::Text& speed =
        Chip(bar, "Speed", {0.0f, 0.5f}, {92.0f, 0.0f}, "SPEED", Palette::kChip, Palette::kText);
    view.speed2 = speed;
    // The flame is hung on the chip, found as the parent of the value label, so its offset of 40
    // counts from the chip's left edge and not from the label's.
    auto& flame = Icon(*speed.transform().parent(), "Flame", UiIcons::Flame(), {0.0f, 0.5f}, {40.0f, 4.0f},
                       {40.0f, 54.0f});
    view.flame = flame.rectTransform();
    // The gauge under the chip: the way from the lowest to the top speed.
    auto& track = Box(bar, "SpeedGauge", {0.0f, 0.5f}, {92.0f, -48.0f}, {150.0f, 8.0f}, Palette::kChip, 4.0f);
    track.SetRaycastTarget(false);
    auto& fill =
        Box(track.transform(), "Fill", {0.0f, 0.5f}, {0.0f, 0.0f}, {0.0f, 0.0f}, Palette::kSun, 4.0f);
    fill.SetRaycastTarget(false);
    // The fill's length comes from its anchors: both x anchors start at 0, so the gauge is empty,
    // while the y anchors stretch it over the track's height. With the right anchor at 0.5 it
    // would cover 75 of the track's 150 units. The size delta and position must stay zero, or they
    // would add to that length or shift it.
    engine::ui::RectTransform& fillRect = fill.rectTransform();
    fillRect.SetAnchors({0.0f, 0.0f}, {0.0f, 1.0f});
    fillRect.SetPivot({0.0f, 0.5f});
    fillRect.SetSizeDelta({0.0f, 0.0f});
    fillRect.SetAnchoredPosition({0.0f, 0.0f});
    view.speedFill = fillRect;

    auto& levelChip = Box(bar, "Level", kCenter, {0.0f, 0.0f}, {132.0f, 86.0f}, Palette::kSun, 26.0f);
    Label(levelChip.transform(), "Caption",
          {.text = "LEVEL",
           .anchor = kTop,
           .offset = {0.0f, -18.0f},
           .size = {120.0f, 20.0f},
           .fontSize = 15.0f,
           .bold = true,
           .color = Palette::kSunInk});
    view.level2 = Label(levelChip.transform(), "Value",
                        {.text = "1",
                         .offset = {0.0f, -10.0f},
                         .size = {120.0f, 48.0f},
                         .fontSize = 40.0f,
                         .bold = true,
                         .color = Palette::kSunInk});

    engine::ui::Text& money =
        Chip(bar, "Money", {1.0f, 0.5f}, {-92.0f, 0.0f}, "CASH", Palette::kChip, Palette::kText);
    view.money2 = money;
    // Hung on the chip like the flame. The dollar sign is a child of the coin, so it follows when
    // the view moves or scales the coin.
    auto& coin = Icon(*money.transform().parent(), "Dollar", UiIcons::Coin(), {0.0f, 0.5f}, {40.0f, 0.0f},
                      {50.0f, 50.0f});
    Label(coin.transform(), "Sign",
          {.text = "$",
           .offset = {0.0f, 1.0f},
           .size = {50.0f, 50.0f},
           .fontSize = 30.0f,
           .bold = true,
           .color = Palette::kSunInk});
    view.dollar = coin.rectTransform();
    PassPointerThrough(root);
}

// The hint card: a panel low on the screen with artwork above a bold line and a quieter one.
Transform& HintCard(Transform& parent, const std::string& name, const std::string& line,
                    const std::string& detail, EducationView::Hint& parts) {
    // Each hint starts switched off through its full-size holder, so the card and everything on it
    // stay hidden until the holder is activated.
    GameObject& hint = Fill(parent, name);
    hint.SetActive(false);
    // The panel colour is rebuilt from its three channels to give it an alpha of 0.94, which lets
    // a little of the ride show through.
    auto& panel =
        Panel(hint.transform(), "Card", {0.5f, 0.6f}, {0.0f, 0.0f}, {450.0f, 250.0f},
              engine::render::Color{Palette::kPanel.r, Palette::kPanel.g, Palette::kPanel.b, 0.94f});
    Label(panel.transform(), "Line",
          {.text = line,
           .offset = {0.0f, -46.0f},
           .size = {420.0f, 40.0f},
           .fontSize = 30.0f,
           .bold = true,
           .color = Palette::kText});
    Label(panel.transform(), "Detail",
          {.text = detail,
           .offset = {0.0f, -88.0f},
           .size = {420.0f, 30.0f},
           .fontSize = 20.0f,
           .color = Palette::kTextMuted});
    // The ride waits while the card shows: the bar empties and the seconds count down.
    auto& track =
        Box(panel.transform(), "Wait", kCenter, {-16.0f, -116.0f}, {330.0f, 8.0f}, Palette::kChip, 4.0f);
    auto& fill =
        Box(track.transform(), "Fill", {0.0f, 0.5f}, {0.0f, 0.0f}, {0.0f, 0.0f}, Palette::kSun, 4.0f);
    // This bar starts full, unlike the speed gauge: the anchors span the whole track from 0 to 1.
    // Pulling the right anchor in shortens it towards the left, so 0.5 leaves 165 of 330 units.
    engine::ui::RectTransform& fillRect = fill.rectTransform();
    fillRect.SetAnchors({0.0f, 0.0f}, {1.0f, 1.0f});
    fillRect.SetPivot({0.0f, 0.5f});
    fillRect.SetSizeDelta({0.0f, 0.0f});
    fillRect.SetAnchoredPosition({0.0f, 0.0f});
    parts.waitFill = fillRect;
    // The track ends at x = 149 (-16 + 165) and this label starts at 160 (180 - 20), which is why
    // the track is set off centre. The text stays empty until the view writes the seconds.
    parts.waitText = Label(panel.transform(), "WaitSeconds",
                           {.text = "",
                            .offset = {180.0f, -116.0f},
                            .size = {40.0f, 26.0f},
                            .fontSize = 20.0f,
                            .bold = true,
                            .color = Palette::kSun});
    // The card is returned, not the holder, so the caller places its artwork relative to the
    // card's middle.
    return panel.transform();
}

void BuildEducation(GameObject& root) {
    root.AddComponent<engine::ui::RectTransform>().Stretch();
    auto& view = root.AddComponent<EducationView>();
    // Index 0 is the swipe hint and index 1 the tap hint. HintCard fills in the wait bar and its
    // text; the hand has to be set here, once the artwork exists.
    Transform& side = HintCard(root.transform(), "SideHint", "SWIPE LEFT OR RIGHT",
                               "to change side of the road", view.hints[0]);
    Icon(side, "ArrowLeft", UiIcons::Arrow(true), kCenter, {-140.0f, 48.0f}, {64.0f, 64.0f})
        .SetColor(Palette::kSun);
    Icon(side, "ArrowRight", UiIcons::Arrow(false), kCenter, {140.0f, 48.0f}, {64.0f, 64.0f})
        .SetColor(Palette::kSun);
    Icon(side, "TrailLeft", UiIcons::Glow(), kCenter, {-60.0f, 48.0f}, {110.0f, 40.0f})
        .SetColor(engine::render::Color{1.0f, 1.0f, 1.0f, 0.35f});
    Icon(side, "TrailRight", UiIcons::Glow(), kCenter, {60.0f, 48.0f}, {110.0f, 40.0f})
        .SetColor(engine::render::Color{1.0f, 1.0f, 1.0f, 0.35f});
    view.hints[0].hand =
        Icon(side, "Finger", UiIcons::Fingertip(), kCenter, {0.0f, 48.0f}, {64.0f, 64.0f}).transform();

    Transform& tap = HintCard(root.transform(), "TapHint", "TAP TO SPEED UP", "every tap adds a little speed",
                              view.hints[1]);
    // Both rings share the finger's centre at y = 48, so the ripple spreads from the fingertip,
    // and the outer one is fainter.
    Icon(tap, "RippleOuter", UiIcons::Ring(), kCenter, {0.0f, 48.0f}, {124.0f, 124.0f})
        .SetColor(engine::render::Color{Palette::kSun.r, Palette::kSun.g, Palette::kSun.b, 0.55f});
    Icon(tap, "RippleInner", UiIcons::Ring(), kCenter, {0.0f, 48.0f}, {88.0f, 88.0f}).SetColor(Palette::kSun);
    view.hints[1].hand =
        Icon(tap, "Finger", UiIcons::Fingertip(), kCenter, {0.0f, 48.0f}, {54.0f, 54.0f}).transform();
    PassPointerThrough(root);
}

void BuildTouchpad(GameObject& root) {
    root.AddComponent<engine::ui::RectTransform>().Stretch();
    // Invisible, but it takes every press that no button above it takes.
    root.AddComponent<engine::ui::Image>().SetColor(engine::render::Colors::Clear);
    // The detector sits on the same object as the clear image, which is the one a press hits. The
    // view is then given that same detector.
    auto& detector = root.AddComponent<SwipeDetector>();
    root.AddComponent<TouchpadView>()._swipeDetector = detector;
}

// This root carries a canvas of its own, so it needs its own scaler and raycaster, which the other
// screens here don't add. Sorting order 1 draws it over canvases left at 0.
void BuildFocus(GameObject& root) {
    root.AddComponent<engine::ui::RectTransform>();
    auto& canvas = root.AddComponent<engine::ui::Canvas>();
    canvas.SetSortingOrder(1);
    root.AddComponent<engine::ui::CanvasScaler>();
    // Added after the scaler because CanvasFit works on it and already calls Fit from Awake.
    root.AddComponent<CanvasFit>();
    root.AddComponent<engine::ui::GraphicRaycaster>();
    // Starts fully transparent, so the overlay can exist without darkening the game until the view
    // raises the alpha.
    auto& backdrop = Fill(root.transform(), "Backdrop").AddComponent<engine::ui::Image>();
    backdrop.SetColor(engine::render::Color{0.0f, 0.0f, 0.0f, 0.0f});
    auto& view = root.AddComponent<FocusView>();
    view.canvas = canvas;
    view.image = backdrop;
}

}  // namespace

// Stores the functions under their keys; no widget is created yet. A new screen needs its line
// here as well as a builder.
void RegisterHud(engine::core::Templates& templates) {
    templates.Register(kStartToPlayView, BuildStartToPlay);
    templates.Register(kHudView, BuildHud);
    templates.Register(kEducationView, BuildEducation);
    templates.Register(kTouchpadView, BuildTouchpad);
    templates.Register(kFocusView, BuildFocus);
}

}  // namespace doorzone::ScreenTemplates
