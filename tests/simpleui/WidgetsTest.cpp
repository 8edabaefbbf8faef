/*
 * Tests buttons, toggles, toggle groups and sliders for navigation, events and value handling.
 * Each fixture lays out its widgets at known positions, so the expected neighbour or slider value
 * follows from the geometry. Some tests call widget methods directly, while others send mouse and
 * key input through the engine to cover the whole path. Selection changes and navigation calls are
 * announced by static events shared by all widgets, so a test that listens to them removes its
 * listeners before its local log goes out of scope.
 */
#include <map>
#include <string>
#include <vector>

#include <engine/ui/EventData.h>

#include <simpleui/CustomButton.h>
#include <simpleui/CustomSlider.h>
#include <simpleui/CustomToggle.h>
#include <simpleui/CustomToggleGroup.h>

#include "SimpleUiFixture.h"

namespace SimpleUi::testing {
namespace {

using engine::ui::MoveDirection;
using engine::ui::NavigationMode;

// Turning null into "-" lets the tables below state "no neighbour" as an ordinary expected value.
std::string NameOf(const engine::ui::Selectable* s) {
    return s != nullptr ? s->gameObject().name() : "-";
}

// Maps a direction to the matching search method, so a table row can name the direction as data.
// None has no search and gives null.
engine::ui::Selectable* Find(CustomSelectable& from, MoveDirection direction) {
    switch (direction) {
        case MoveDirection::Up:
            return from.FindSelectableOnUp();
        case MoveDirection::Down:
            return from.FindSelectableOnDown();
        case MoveDirection::Left:
            return from.FindSelectableOnLeft();
        case MoveDirection::Right:
            return from.FindSelectableOnRight();
        case MoveDirection::None:
            break;
    }
    return nullptr;
}

class GridTest : public SimpleUiFixture {
  protected:
    // TL TC TR
    // ML MC MR
    // BL BC BR
    GridTest() {
        // Rows run from the top down, so y falls as r rises: r = 0, c = 2 gives "TR" at (150,
        // 100), and the middle cell "MC" sits at (0, 0).
        const char* rows[] = {"T", "M", "B"};
        const char* columns[] = {"L", "C", "R"};
        for (int r = 0; r < 3; ++r) {
            for (int c = 0; c < 3; ++c) {
                const std::string name = std::string(rows[r]) + columns[c];
                cells_[name] = &MakeWidget<CustomButton>(
                    name, {150.0f * static_cast<float>(c - 1), 100.0f * static_cast<float>(1 - r)});
            }
        }
    }
    std::map<std::string, CustomButton*> cells_;
};

TEST_F(GridTest, DirectionalSearchFollowsFlagsExplicitTargetsAndModes) {
    using D = MoveDirection;
    struct Case {
        const char* note;
        NavigationMode mode;
        // Directions set here are searched by position whatever the mode says. Directions not set
        // follow the mode.
        Direction automatic;
        const char* explicitTarget;  // set as the target in the searched direction
        // Matters only when explicitTarget is set. The other cells are made interactable before
        // each case.
        bool targetInteractable;
        D direction;
        const char* expected;
    };
    // Searches start from MC, so the plain results are its direct neighbours. BR serves as
    // explicit target because no straight search from MC returns it: getting "BR" proves the
    // target was used, and getting "TC" for up proves it was ignored.
    const Case cases[] = {
        {"automatic up", NavigationMode::Automatic, Direction::None, nullptr, true, D::Up, "TC"},
        {"automatic right", NavigationMode::Automatic, Direction::None, nullptr, true, D::Right, "MR"},
        {"edge of the grid", NavigationMode::Automatic, Direction::None, nullptr, true, D::Down, "BC"},
        {"horizontal mode refuses up", NavigationMode::Horizontal, Direction::None, nullptr, true, D::Up,
         "-"},
        {"vertical mode allows down", NavigationMode::Vertical, Direction::None, nullptr, true, D::Down,
         "BC"},
        {"a flag searches even with mode none", NavigationMode::None, Direction::Up, nullptr, true, D::Up,
         "TC"},
        {"the flag is per direction", NavigationMode::None, Direction::Up, nullptr, true, D::Down, "-"},
        {"explicit target", NavigationMode::Explicit, Direction::None, "BR", true, D::Up, "BR"},
        {"the up flag ignores the explicit up target", NavigationMode::Explicit, Direction::Up, "BR", true,
         D::Up, "TC"},
        {"flags combine", NavigationMode::Explicit, Direction::Up | Direction::Left, "BR", true, D::Left,
         "ML"},
        {"a non-interactable explicit target gives none", NavigationMode::Explicit, Direction::None, "TL",
         false, D::Left, "-"},
        {"no explicit target gives none", NavigationMode::Explicit, Direction::None, nullptr, true, D::Down,
         "-"},
    };
    CustomButton& from = *cells_["MC"];
    for (const Case& c : cases) {
        // Navigation, flags and interactability are reset for each case. Otherwise the case that
        // disables TL would leave it disabled for the ones after it.
        from.navigation = {};
        from.navigation.mode = c.mode;
        from.automaticNavigationDirection = c.automatic;
        for (auto& [name, cell] : cells_) {
            cell->SetInteractable(true);
        }
        if (c.explicitTarget != nullptr) {
            CustomButton* target = cells_[c.explicitTarget];
            target->SetInteractable(c.targetInteractable);
            // The conditional picks one of the four target fields as an lvalue, and the reference
            // is stored in that field alone. The other three stay empty from the reset above.
            engine::core::Ref<engine::ui::Selectable> ref(target);
            (c.direction == D::Up     ? from.navigation.selectOnUp
             : c.direction == D::Down ? from.navigation.selectOnDown
             : c.direction == D::Left ? from.navigation.selectOnLeft
                                      : from.navigation.selectOnRight) = ref;
        }
        EXPECT_EQ(NameOf(Find(from, c.direction)), c.expected) << c.note;
    }
}

TEST_F(GridTest, WrapAroundInAVerticalListReachesTheFarEnd) {
    // The second letter is the column, so this leaves TC, MC and BC active as a single vertical
    // list.
    for (auto& [name, cell] : cells_) {
        cell->gameObject().SetActive(name[1] == 'C');
    }
    CustomButton& bottom = *cells_["BC"];
    bottom.navigation.mode = NavigationMode::Vertical;
    EXPECT_EQ(NameOf(bottom.FindSelectableOnDown()), "-");
    bottom.navigation.wrapAround = true;
    // Nothing lies below BC, so the search wraps round to the far end rather than to the nearest
    // cell. Upwards a neighbour exists, so the next line still gets MC.
    EXPECT_EQ(NameOf(bottom.FindSelectableOnDown()), "TC");
    EXPECT_EQ(NameOf(bottom.FindSelectableOnUp()), "MC");
    bottom.navigation.mode = NavigationMode::Automatic;
    EXPECT_EQ(NameOf(bottom.FindSelectableOnDown()), "-")
        << "wrap-around needs a horizontal or vertical mode";
    // MC is 100 units away and TC is 200, so MC is the closest.
    EXPECT_EQ(NameOf(bottom.FindSelectableClosest()), "MC");
}

TEST_F(GridTest, EventsOfSelectionPointerAndNavigation) {
    CustomButton& button = *cells_["MC"];
    std::vector<std::string> log;
    button.onSelect.Add([&log] { log.push_back("select"); });
    button.onDeselect.Add([&log] { log.push_back("deselect"); });
    button.onEnter.Add([&log] { log.push_back("enter"); });
    button.onExit.Add([&log] { log.push_back("exit"); });
    button.onClick.Add([&log] { log.push_back("click"); });
    // The ids are kept because these two events are static. The lambdas hold a reference to the
    // local log, so leaving them registered would let later tests write to a dead object.
    const auto changeId = CustomSelectable::OnChangeSelect().Add(
        [&log](CustomSelectable& s) { log.push_back("change " + s.gameObject().name()); });
    const auto navigationId =
        CustomSelectable::OnCallNavigation().Add([&log] { log.push_back("navigation"); });

    button.SetInteractable(false);
    engine::ui::BaseEventData data(events_);
    // Called directly, without going through the event system, so the widget's own check on being
    // interactable is what is tested.
    button.OnSelect(data);
    EXPECT_TRUE(log.empty()) << "a non-interactable widget announces nothing";
    button.SetInteractable(true);

    Step();
    MouseMove({0, 0});
    Step();
    EXPECT_EQ(SelectedName(), "MC");
    Click({0, 0});
    // Moves the pointer to empty space above the top row, which ends 20 units above y = 100. The
    // button is left but stays selected, so the key press that follows navigates from MC.
    MouseMove({0, 300});
    Step();
    Tap(SDLK_UP);
    EXPECT_EQ(SelectedName(), "TC");
    // Hovering selects before it announces the enter, hence "select" and "change MC" come ahead of
    // "enter". The key press logs the navigation call first, then MC losing the selection, then
    // the change to TC. TC adds no "select" because the instance listeners are attached to MC
    // alone.
    EXPECT_EQ(log, (std::vector<std::string>{"select", "change MC", "enter", "click", "exit", "navigation",
                                             "deselect", "change TC"}));
    CustomSelectable::OnChangeSelect().Remove(changeId);
    CustomSelectable::OnCallNavigation().Remove(navigationId);
}

TEST_F(GridTest, ButtonsPressOnPrimaryClickAndSubmitOnlyWhenUsable) {
    CustomButton& button = *cells_["MC"];
    int clicks = 0;
    button.onClick.Add([&clicks] { ++clicks; });
    Step();
    Click({0, 0});
    // The Return key goes to the selected object, so the button is selected explicitly before the
    // tap.
    events_->SetSelectedGameObject(&button.gameObject());
    Tap(SDLK_RETURN);
    // One press comes from the mouse click and one from the Return key.
    EXPECT_EQ(clicks, 2);
    button.SetInteractable(false);
    button.Press();
    EXPECT_EQ(clicks, 2);
}

class ToggleTest : public SimpleUiFixture {
  protected:
    // T1, T2 and T3 stand at y = 100, 0 and -100, which is where the click test aims. The
    // listeners are attached after the toggles join the group, and they log each change by name.
    ToggleTest() {
        group_ = &MakeRect(*canvas_, "Group", {0, 0}, {400, 400}).AddComponent<CustomToggleGroup>();
        for (int i = 0; i < 3; ++i) {
            const std::string name = "T" + std::to_string(i + 1);
            auto& toggle = MakeWidget<CustomToggle>(name, {0.0f, 100.0f * static_cast<float>(1 - i)},
                                                    &group_->transform());
            toggle.SetGroup(group_);
            toggle.onValueChanged.Add(
                [this, name](bool on) { log_.push_back(name + (on ? " on" : " off")); });
            toggles_.push_back(&toggle);
        }
    }
    // Joins the names of the toggles that are on, so two at once would read "T1T2" and none reads
    // as an empty string. One comparison thus checks the whole group.
    std::string On() const {
        std::string on;
        for (auto* toggle : toggles_) {
            on += toggle->isOn() ? toggle->gameObject().name() : "";
        }
        return on;
    }
    CustomToggleGroup* group_ = nullptr;
    std::vector<CustomToggle*> toggles_;
    std::vector<std::string> log_;
};

TEST_F(ToggleTest, AGroupKeepsExactlyOneOnUnlessSwitchingOffIsAllowed) {
    // The group picks its first toggle when it starts, which takes a frame. The log is cleared
    // afterwards so that only the changes made by the test are compared.
    Step();
    EXPECT_EQ(On(), "T1") << "a group without switch-off turns its first toggle on when it starts";
    log_.clear();
    toggles_[1]->SetIsOn(true);
    EXPECT_EQ(On(), "T2");
    // The old toggle reports off before the new one reports on, so a listener never hears "on"
    // twice in a row during a switch.
    EXPECT_EQ(log_, (std::vector<std::string>{"T1 off", "T2 on"}));
    // T2 is the only one on and switching off is not allowed, so the request is dropped.
    toggles_[1]->SetIsOn(false);
    EXPECT_EQ(On(), "T2") << "the last toggle on stays on";

    log_.clear();
    toggles_[2]->SetIsOnWithoutNotify(true);
    EXPECT_EQ(On(), "T3");
    EXPECT_TRUE(log_.empty()) << "a silent set switches the others off silently too";

    // The point (0, 100) is the centre of T1.
    Click({0, 100});
    EXPECT_EQ(On(), "T1") << "a click turns a toggle on";
    events_->SetSelectedGameObject(&toggles_[2]->gameObject());
    Tap(SDLK_RETURN);
    EXPECT_EQ(On(), "T3") << "so does a submit";

    // Switching everything off through the group gets past the rule that one must stay on, and the
    // rule itself is still in force afterwards.
    group_->SetAllTogglesOff();
    EXPECT_EQ(On(), "");
    EXPECT_FALSE(group_->allowSwitchOff());
    EXPECT_EQ(group_->GetFirstActiveToggle(), nullptr);

    group_->SetAllowSwitchOff(true);
    toggles_[0]->SetIsOn(true);
    toggles_[0]->SetIsOn(false);
    EXPECT_EQ(On(), "") << "with switch-off allowed the last one may go off";
}

TEST_F(ToggleTest, EnablingTheGroupLeavesOnlyTheFirstOnAndDisabledTogglesLeaveIt) {
    Step();
    // A disabled group enforces nothing, so all three toggles can be on together. Enabling it
    // again applies the rule and keeps the first.
    group_->SetEnabled(false);
    for (auto* toggle : toggles_) {
        toggle->SetIsOn(true);
    }
    EXPECT_EQ(group_->ActiveToggles().size(), 3u);
    group_->SetEnabled(true);
    EXPECT_EQ(On(), "T1");
    // Deactivating the object takes T1 out of the group's list, leaving T2 and T3.
    toggles_[0]->gameObject().SetActive(false);
    EXPECT_EQ(group_->toggles().size(), 2u) << "the group lists enabled toggles only";
}

TEST_F(ToggleTest, AToggleOfAnotherGroupIsRefusedWithTheGroupsText) {
    auto& other = MakeRect(*canvas_, "Other", {0, -300}, {400, 100}).AddComponent<CustomToggleGroup>();
    auto& stranger = MakeWidget<CustomToggle>("Stranger", {0, -300}, &other.transform());
    stranger.SetGroup(&other);
    Step();
    try {
        // The call is made directly because a stranger would normally notify its own group. The
        // refusal must come before any toggle is switched, which the last check confirms.
        group_->NotifyToggleOn(stranger);
        FAIL() << "a toggle of another group must be refused";
    } catch (const std::invalid_argument& e) {
        EXPECT_STREQ(e.what(), "Toggle Stranger is not part of ToggleGroup Group");
    }
    EXPECT_EQ(On(), "T1") << "the group is unchanged";
}

class SliderTest : public SimpleUiFixture {
  protected:
    // The slider is 200 x 20 and its handle area stretches over the full length, so a pointer
    // position maps onto the range across x = -100 to 100.
    SliderTest() {
        auto& object = MakeRect(*canvas_, "Slider", {0, 0}, {200, 20});
        slider_ = &object.AddComponent<CustomSlider>();
        auto& area = engine::core::GameObject::Create("Handle Slide Area", &object.transform());
        area.AddComponent<engine::ui::RectTransform>().Stretch();
        auto& handle = MakeRect(area.transform(), "Handle", {0, 0}, {20, 0});
        slider_->SetHandleRect(handle.GetComponent<engine::ui::RectTransform>());
        slider_->onValueChanged.Add([this](float v) { values_.push_back(v); });
    }
    void Move(MoveDirection direction) {
        // Hands the move straight to the slider, with no key press or frame in between, so a case
        // depends on the slider's own handling alone.
        engine::ui::AxisEventData data(events_);
        data.moveDir = direction;
        slider_->OnMove(data);
    }
    CustomSlider* slider_ = nullptr;
    std::vector<float> values_;
};

TEST_F(SliderTest, ValuesAreClampedAndRoundedHalvesToEven) {
    slider_->SetMaxValue(10.0f);
    slider_->SetWholeNumbers(true);
    // A half goes to the even neighbour, so 2.5 becomes 2 but 3.5 becomes 4. Values outside the
    // range are held at its ends: -3 becomes 0 and 12 becomes 10.
    const std::pair<float, float> cases[] = {
        {2.5f, 2.0f}, {3.5f, 4.0f}, {2.4f, 2.0f}, {-3.0f, 0.0f}, {12.0f, 10.0f}};
    for (const auto& [given, held] : cases) {
        slider_->SetValue(given);
        EXPECT_EQ(slider_->value(), held) << given;
    }
    values_.clear();
    // The last case left the slider at 10, so setting 10 again is no change. The silent set then
    // moves it to 5, which is half of the range 0 to 10.
    slider_->SetValue(10.0f);
    slider_->SetValueWithoutNotify(5.0f);
    EXPECT_TRUE(values_.empty()) << "an equal value and a silent set raise nothing";
    EXPECT_FLOAT_EQ(slider_->normalizedValue(), 0.5f);
    // The range now has zero length, and the normalised value is defined as 0 there instead of
    // dividing by zero.
    slider_->SetMaxValue(0.0f);
    EXPECT_EQ(slider_->normalizedValue(), 0.0f);
}

TEST_F(SliderTest, MovesAlongTheAxisStepAndAcrossItNavigate) {
    auto& above = MakeWidget<CustomButton>("Above", {0, 100});
    slider_->SetMaxValue(10.0f);
    struct Case {
        DirectionSlider direction;
        MoveDirection move;
        float expected;
    };
    // A move towards the maximum end adds a step and one towards the minimum end takes it away. On
    // this range a step is 1, so 5 becomes 6 or 4. With RightToLeft the maximum is on the left, so
    // moving right lowers the value.
    const Case cases[] = {
        {DirectionSlider::LeftToRight, MoveDirection::Right, 6.0f},
        {DirectionSlider::LeftToRight, MoveDirection::Left, 4.0f},
        {DirectionSlider::RightToLeft, MoveDirection::Right, 4.0f},
        {DirectionSlider::BottomToTop, MoveDirection::Down, 4.0f},
        {DirectionSlider::TopToBottom, MoveDirection::Down, 6.0f},
    };
    for (const Case& c : cases) {
        slider_->SetDirection(c.direction);
        // Starting from 5 again leaves room for a step either way and keeps the cases independent.
        slider_->SetValue(5.0f);
        Move(c.move);
        EXPECT_FLOAT_EQ(slider_->value(), c.expected) << static_cast<int>(c.direction);
    }
    slider_->SetDirection(DirectionSlider::LeftToRight);
    // The slider is horizontal again, so a move up crosses its axis and hands the selection to the
    // button above instead of changing the value.
    events_->SetSelectedGameObject(&slider_->gameObject());
    Move(MoveDirection::Up);
    EXPECT_EQ(SelectedName(), "Above");
    EXPECT_EQ(slider_->FindSelectableOnRight(), nullptr) << "no neighbour along its own axis";
    (void)above;
}

TEST_F(SliderTest, EveryMoveRaisesOnCallNavigationOnceAndBeforeTheStep) {
    auto& above = MakeWidget<CustomButton>("Above", {0, 100});
    slider_->SetMaxValue(10.0f);
    slider_->SetValue(5.0f);
    std::vector<std::string> log;
    // A static event, so the listener is removed before the comparison, while the local log it
    // refers to still exists.
    const auto navigationId =
        CustomSelectable::OnCallNavigation().Add([&log] { log.push_back("navigation"); });
    slider_->onValueChanged.Add([&log](float) { log.push_back("value"); });
    events_->SetSelectedGameObject(&slider_->gameObject());
    Move(MoveDirection::Right);
    Move(MoveDirection::Up);
    CustomSelectable::OnCallNavigation().Remove(navigationId);
    // The move to the right logs the navigation call and then the value change. The move up logs
    // the navigation call alone, because it changes the selection and not the value.
    EXPECT_EQ(log, (std::vector<std::string>{"navigation", "value", "navigation"}));
    EXPECT_EQ(SelectedName(), "Above");
    (void)above;
}

TEST_F(SliderTest, PressingOffTheHandleJumpsAndChangingTheAxisFlipsTheLayout) {
    Step();
    // The slider spans x = -100 to 100, so pressing at 50 lands at (50 + 100) / 200 = 0.75 of the
    // range.
    Click({50, 0});
    EXPECT_NEAR(slider_->value(), 0.75f, 0.01f);
    auto& rect = *slider_->GetComponent<engine::ui::RectTransform>();
    // Passing true lets the layout follow the direction. Going from horizontal to vertical swaps
    // 200 x 20 into 20 x 200, while the reversal below stays on the same axis and keeps that size.
    slider_->SetDirection(DirectionSlider::BottomToTop, true);
    EXPECT_EQ(rect.sizeDelta(), glm::vec2(20.0f, 200.0f));
    slider_->SetDirection(DirectionSlider::TopToBottom, true);
    EXPECT_EQ(rect.sizeDelta(), glm::vec2(20.0f, 200.0f)) << "a reversal mirrors without swapping axes";
}

}  // namespace
}  // namespace SimpleUi::testing
