/*
 * Tests moving between widgets, first by asking a widget for its neighbour and then by pressing
 * keys. SetUp lays six buttons out as a grid and keeps them by name, so a test can state moves as
 * letters. Find turns a direction into the matching FindSelectableOn call, and NameOf turns the
 * answer back into a name. The key test goes through the event system instead, where each move
 * starts from the current selection.
 */
#include <map>

#include <engine/ui/CanvasGroup.h>

#include "UiFixture.h"

namespace engine::ui::testing {
namespace {

class NavigationTest : public UiFixture {
  protected:
    // A B C
    // D E F
    void SetUp() override {
        Canvas& canvas = MakeCanvas();
        // Positions have y up, so the row at y = 100 is the upper one, and neighbours are 100
        // apart both ways.
        const std::pair<const char*, glm::vec2> layout[] = {{"A", {-100, 100}}, {"B", {0, 100}},
                                                            {"C", {100, 100}},  {"D", {-100, 0}},
                                                            {"E", {0, 0}},      {"F", {100, 0}}};
        for (const auto& [name, position] : layout) {
            buttons_[name] = &MakeButton(canvas.transform(), name, position);
        }
    }

    Selectable* Find(const std::string& from, MoveDirection direction) {
        // at() throws on a name that is not in the grid, so a typing mistake in a test cannot pass
        // as "no neighbour".
        Selectable& s = *buttons_.at(from);
        switch (direction) {
            case MoveDirection::Left:
                return s.FindSelectableOnLeft();
            case MoveDirection::Right:
                return s.FindSelectableOnRight();
            case MoveDirection::Up:
                return s.FindSelectableOnUp();
            case MoveDirection::Down:
                return s.FindSelectableOnDown();
            case MoveDirection::None:
                break;
        }
        return nullptr;
    }

    // "-" stands for a null result, which lets the tables compare plain strings.
    std::string NameOf(Selectable* s) { return s != nullptr ? s->gameObject().name() : "-"; }

    std::map<std::string, Button*> buttons_;
};

TEST_F(NavigationTest, NeighboursFollowTheModeExplicitTargetsAndGeometry) {
    using D = MoveDirection;
    struct Case {
        const char* from;
        NavigationMode mode;
        D direction;
        const char* expected;
    };
    const Case cases[] = {
        {"E", NavigationMode::Automatic, D::Up, "B"},    {"E", NavigationMode::Automatic, D::Left, "D"},
        {"A", NavigationMode::Automatic, D::Right, "B"}, {"B", NavigationMode::Automatic, D::Down, "E"},
        {"C", NavigationMode::Automatic, D::Right, "-"}, {"D", NavigationMode::Automatic, D::Down, "-"},
        {"E", NavigationMode::Horizontal, D::Up, "-"},   {"E", NavigationMode::Horizontal, D::Right, "F"},
        {"E", NavigationMode::Vertical, D::Left, "-"},   {"E", NavigationMode::Vertical, D::Up, "B"},
        {"E", NavigationMode::None, D::Up, "-"},         {"E", NavigationMode::Explicit, D::Up, "F"},
        {"E", NavigationMode::Explicit, D::Down, "-"},
    };
    // The target stays set for all rows, yet only the Explicit row may follow it: Automatic Up
    // from E still expects B, not F. Explicit Down has no target and must not fall back to
    // geometry.
    buttons_["E"]->navigation.selectOnUp = buttons_["F"];
    for (const Case& c : cases) {
        buttons_[c.from]->navigation.mode = c.mode;
        EXPECT_EQ(NameOf(Find(c.from, c.direction)), c.expected)
            << c.from << " mode " << static_cast<int>(c.mode) << " dir " << static_cast<int>(c.direction);
        // A widget in mode None is also passed over as a target, so a mode left behind could
        // change the answer for rows that start elsewhere.
        buttons_[c.from]->navigation.mode = NavigationMode::Automatic;
    }
}

TEST_F(NavigationTest, UnusableWidgetsAreSkippedAndWrapAroundReachesTheFarEnd) {
    buttons_["B"]->SetInteractable(false);
    // With B out, A and C are the upper buttons left, at mirrored places about E; the expected A
    // pins which side wins. D and F are level with E and do not count as up.
    EXPECT_EQ(NameOf(Find("E", MoveDirection::Up)), "A");
    // Mode None takes A out as a target although it is still interactable.
    buttons_["A"]->navigation.mode = NavigationMode::None;
    EXPECT_EQ(NameOf(Find("E", MoveDirection::Up)), "C");
    auto& group = buttons_["C"]->gameObject().AddComponent<CanvasGroup>();
    // The group blocks C without touching the button's own flag, and nothing usable is left above
    // E.
    group.SetInteractable(false);
    EXPECT_EQ(NameOf(Find("E", MoveDirection::Up)), "-");

    // A separate column: wrap-around goes from the last item to the farthest one behind.
    for (auto& [name, button] : buttons_) {
        // B and E have the same local positions as Middle and Bottom below, so they must be
        // inactive to keep out of the search.
        button->gameObject().SetActive(false);
    }
    Canvas& list = MakeCanvas("List");
    Button& top = MakeButton(list.transform(), "Top", {0, 200});
    MakeButton(list.transform(), "Middle", {0, 100});
    Button& bottom = MakeButton(list.transform(), "Bottom", {0, 0});
    bottom.navigation.mode = NavigationMode::Vertical;
    EXPECT_EQ(NameOf(bottom.FindSelectableOnDown()), "-");
    bottom.navigation.wrapAround = true;
    // The wrap picks Top at y = 200, not the nearer Middle at y = 100.
    EXPECT_EQ(NameOf(bottom.FindSelectableOnDown()), "Top");
    // Wrapping is only for a move that finds nothing ahead; a real neighbour still wins.
    EXPECT_EQ(NameOf(bottom.FindSelectableOnUp()), "Middle");
    // Copies the mode and the wrap flag together.
    top.navigation = bottom.navigation;
    EXPECT_EQ(NameOf(top.FindSelectableOnUp()), "Bottom");
}

TEST_F(NavigationTest, ArrowKeysMoveTheSelectionAndEnterSubmits) {
    int clicks = 0;
    buttons_["B"]->onClick.Add([&clicks] { ++clicks; });
    Step();

    Tap(SDLK_RIGHT);
    EXPECT_EQ(events().currentSelectedGameObject(), &buttons_["A"]->gameObject())
        << "the first move selects the upper-left widget";
    Tap(SDLK_RIGHT);
    EXPECT_EQ(events().currentSelectedGameObject(), &buttons_["B"]->gameObject());
    EXPECT_EQ(buttons_["B"]->currentSelectionState(), SelectionState::Selected);
    EXPECT_EQ(buttons_["A"]->currentSelectionState(), SelectionState::Normal);
    Tap(SDLK_TAB);
    EXPECT_EQ(events().currentSelectedGameObject(), &buttons_["E"]->gameObject()) << "Tab moves down";
    Key(SDLK_LSHIFT, true);
    Tap(SDLK_TAB);
    Key(SDLK_LSHIFT, false);
    EXPECT_EQ(events().currentSelectedGameObject(), &buttons_["B"]->gameObject()) << "Shift+Tab moves up";

    // Shift+Tab has left B selected, and B is the button whose clicks are counted.
    Tap(SDLK_RETURN);
    Tap(SDLK_KP_ENTER);
    Tap(SDLK_SPACE);
    EXPECT_EQ(clicks, 2) << "Return and keypad Enter submit; Space is the pedal key and never does";

    // Held, a move repeats after the delay; ignored input does nothing.
    Key(SDLK_DOWN, true);
    Step();
    EXPECT_EQ(events().currentSelectedGameObject(), &buttons_["E"]->gameObject());
    Key(SDLK_DOWN, false);
    Step();
    events().SetIgnoreInput(true);
    // Without the ignore flag, Up from E would select B.
    Tap(SDLK_UP);
    EXPECT_EQ(events().currentSelectedGameObject(), &buttons_["E"]->gameObject());
}

}  // namespace
}  // namespace engine::ui::testing
