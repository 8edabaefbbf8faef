/*
 * Registers the template of the settings popup and builds its object tree: a scrim, a panel, a
 * title, three switch rows and a DONE button. BuildSettings stores the toggles and the button in
 * the SettingsView, then links them into a closed navigation loop. SwitchRow makes one row, where
 * the toggle holds the on or off state, its graphic lights the track, and a SwitchKnob on the same
 * object follows the toggle to move the knob.
 */
#include <content/settings/SettingsTemplates.h>

#include "screens/UiKit.h"
#include "settings/SwitchKnob.h"

#include <screens/settings/SettingsView.h>

#include <engine/core/GameObject.h>
#include <engine/core/Templates.h>
#include <engine/tween/Tweens.h>
#include <engine/ui/Navigation.h>

#include <array>

namespace doorzone::SettingsTemplates {
namespace {

using engine::core::GameObject;
using engine::core::Transform;
using namespace UiKit;

// The ring widens a row to 412 units and selection scales it by 1.04, to about 428, which still
// fits the 460 wide panel. Check that sum when changing either size.
constexpr glm::vec2 kRowSize{400.0f, 96.0f};
constexpr glm::vec2 kTrackSize{108.0f, 58.0f};

// One setting: the whole row is the toggle (a big target for thumbs), with its name on the left and a
// switch on the right. Selected, it shows the same white ring as the buttons.
SimpleUi::CustomToggle& SwitchRow(Transform& parent, const std::string& name, const std::string& label,
                                  float y) {
    // The slot is what gets scaled on selection, so the ring and the row grow as one.
    GameObject& slot = Node(parent, name + "Slot", kCenter, {0.0f, y}, kRowSize);
    Transform& within = slot.transform();
    const float radius = kRowSize.y * 0.5f;
    auto& ring = Box(within, "Ring", kCenter, {0.0f, 0.0f}, kRowSize + glm::vec2{12.0f, 12.0f},
                     Palette::kRing, radius + 6.0f);
    ring.SetRaycastTarget(false);
    ring.gameObject().SetActive(false);

    // The row image is the one graphic here that keeps its raycast setting. The ring, label, track
    // and knob give theirs up, so a press on the switch reaches the toggle too.
    engine::ui::Image& row = Box(within, name, kCenter, {0.0f, 0.0f}, kRowSize, Palette::kPanelLight, radius);
    Transform& r = row.transform();
    // The offset is to the label's centre: 150 less half of 240 puts the text's left edge 30 units
    // inside the row.
    Label(r, "Label",
          {.text = label,
           .anchor = {0.0f, 0.5f},
           .offset = {150.0f, 2.0f},
           .size = {240.0f, 60.0f},
           .fontSize = 30.0f,
           .bold = true,
           .color = Palette::kText,
           .alignment = engine::render::TextAlignment::MiddleLeft});

    // Measured from the row's right edge: -54 - 24 = -78, which leaves a margin of 24 units beside
    // the track.
    const glm::vec2 trackAt{-kTrackSize.x * 0.5f - 24.0f, 0.0f};
    Box(r, "Track", {1.0f, 0.5f}, trackAt, kTrackSize, Palette::kNight, kTrackSize.y * 0.5f)
        .SetRaycastTarget(false);
    // The lit track covers the dark one exactly and is drawn over it, so showing or hiding this
    // single image changes the switch's colour.
    auto& lit = Box(r, "On", {1.0f, 0.5f}, trackAt, kTrackSize, Palette::kMint, kTrackSize.y * 0.5f);
    lit.SetRaycastTarget(false);
    // SwitchKnob writes the knob's x as plus or minus its travel, so the knob needs a parent
    // centred on the track. Made after the lit track, it also stays visible above it.
    GameObject& knobArea = Node(r, "KnobArea", {1.0f, 0.5f}, trackAt, kTrackSize);
    auto& knob =
        Box(knobArea.transform(), "Knob", kCenter, {0.0f, 0.0f}, {46.0f, 46.0f}, Palette::kText, 23.0f);
    knob.SetRaycastTarget(false);

    auto& toggle = row.gameObject().AddComponent<SimpleUi::CustomToggle>();
    toggle.targetGraphic = row;
    toggle.graphic = lit;
    UsePressTint(toggle.colors);

    auto& slide = row.gameObject().AddComponent<SwitchKnob>();
    slide.toggle = toggle;
    slide.knob = knob.rectTransform();
    // Half of 108 - 58 gives 25 units to either side. The 46 unit knob then ends at 25 + 23 = 48
    // of the track's half width of 54, leaving the same 6 unit gap as above and below it.
    slide.travel = (kTrackSize.x - kTrackSize.y) * 0.5f;

    engine::core::Ref<GameObject> ringRef(ring.gameObject());
    engine::core::Ref<Transform> slotRef(slot.transform());
    // One callback serves both events, and its 0.12 second scale matches the time SwitchKnob takes
    // for a full slide.
    const auto mark = [ringRef, slotRef](bool selected) {
        if (GameObject* shown = ringRef.Get()) {
            shown->SetActive(selected);
        }
        if (Transform* target = slotRef.Get()) {
            engine::tween::Kill(*target);
            engine::tween::Scale(*target, selected ? 1.04f : 1.0f, 0.12f).SetUpdate(true);
        }
    };
    toggle.onSelect.Add([mark] { mark(true); });
    toggle.onDeselect.Add([mark] { mark(false); });
    return toggle;
}

void BuildSettings(GameObject& root) {
    root.AddComponent<engine::ui::RectTransform>().Stretch();
    auto& view = root.AddComponent<SettingsView>();
    Transform& t = root.transform();
    Scrim(t);
    Panel(t, "Panel", kCenter, {0.0f, 0.0f}, {460.0f, 620.0f});
    Title(t, "Title",
          {.text = "SETTINGS",
           .offset = {0.0f, 230.0f},
           .size = {400.0f, 80.0f},
           .fontSize = 52.0f,
           .color = Palette::kText});
    // Rows are 110 units apart and 96 high, which leaves a gap of 14 for the rings. A further row
    // needs the panel, the DONE button and the cycle below adjusted too.
    view.Music = SwitchRow(t, "Music", "Music", 115.0f);
    view.Sound = SwitchRow(t, "Sound", "Sound", 5.0f);
    view.Vibration = SwitchRow(t, "Vibration", "Vibration", -105.0f);
    auto& close = Button(t, "Close",
                         {.label = "DONE",
                          .offset = {0.0f, -225.0f},
                          .size = {300.0f, 90.0f},
                          .face = Palette::kSun,
                          .ink = Palette::kSunInk});
    view.Close = close;

    // Up and down cycle through the popup only, never to the menu still showing under it.
    const std::array<engine::ui::Selectable*, 4> cycle{view.Music.Get(), view.Sound.Get(),
                                                       view.Vibration.Get(), &close};
    for (std::size_t i = 0; i < cycle.size(); ++i) {
        engine::ui::Navigation& navigation = cycle[i]->navigation;
        navigation.mode = engine::ui::NavigationMode::Explicit;
        // Adding the size before subtracting keeps the unsigned index from going below zero: for
        // Music, (0 + 4 - 1) % 4 = 3 selects DONE, and down from DONE gives (3 + 1) % 4 = 0, Music
        // again.
        navigation.selectOnUp = cycle[(i + cycle.size() - 1) % cycle.size()];
        navigation.selectOnDown = cycle[(i + 1) % cycle.size()];
    }
}

}  // namespace

void Register(engine::core::Templates& templates) {
    // The name comes from the view class, so the template and code using that constant stay in
    // step.
    templates.Register(SettingsView::kTemplateName, BuildSettings);
}

}  // namespace doorzone::SettingsTemplates
