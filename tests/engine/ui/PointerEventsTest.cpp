/*
 * Drives the UI with made-up mouse and finger input and checks what the widgets receive. Input is
 * queued first and takes effect when Step runs, so most tests alternate the two and then look at
 * the button's state, the click count or a log of handler calls. SetUp gives each test one canvas
 * with a button in the middle whose clicks are counted. Other tests add their own objects beside
 * it, clear of the button, and the failure tests also watch the engine's log.
 */
#include <engine/core/Log.h>
#include <engine/ui/LayoutGroup.h>
#include <engine/ui/RectMask2D.h>
#include <engine/ui/ScrollRect.h>

#include "UiFixture.h"

namespace engine::ui::testing {
namespace {

class PointerEventsTest : public UiFixture {
  protected:
    void SetUp() override {
        canvas_ = &MakeCanvas();
        // The button covers x from -100 to 100 and y from -40 to 40, so points such as (0, 300)
        // and (0, -300) miss it.
        button_ = &MakeButton(canvas_->transform(), "Play", {0, 0}, {200, 80});
        button_->onClick.Add([this] { ++clicks_; });
        Step();
    }

    // Records enter/exit/down/up/click on an object.
    struct Recorder : core::Behaviour,
                      IPointerEnterHandler,
                      IPointerExitHandler,
                      IPointerDownHandler,
                      IPointerUpHandler,
                      IPointerClickHandler {
        // Not owned, and used unchecked by every handler: set it right after AddComponent, before
        // any input is stepped.
        std::vector<std::string>* log = nullptr;
        void OnPointerEnter(PointerEventData&) override { log->push_back("enter " + gameObject().name()); }
        void OnPointerExit(PointerEventData&) override { log->push_back("exit " + gameObject().name()); }
        void OnPointerDown(PointerEventData&) override { log->push_back("down " + gameObject().name()); }
        void OnPointerUp(PointerEventData&) override { log->push_back("up " + gameObject().name()); }
        void OnPointerClick(PointerEventData&) override { log->push_back("click " + gameObject().name()); }
    };

    // What SDL sends for a touch-screen finger going down or up at a window pixel (y down): its mouse copy at
    // the pixel it rounds the finger down to, then the finger as a fraction of the window.
    void SdlFinger(Uint32 type, glm::ivec2 pixel) {
        // The fraction is rounded to float, so multiplying back and cutting to int can lose a
        // pixel. Pixel (313, 489) comes back as about (312.99997, 488.99997) and the mouse copy
        // lands on (312, 488), while (270, 480) gives exactly 0.5 for both and stays put.
        const auto x = static_cast<float>(pixel.x / 540.0);
        const auto y = static_cast<float>(pixel.y / 960.0);
        SDL_Event e{};
        if (type == SDL_FINGERDOWN) {
            e.type = SDL_MOUSEMOTION;
            // This id is how SDL marks a mouse event that it made from a touch, so a receiver can
            // tell the copy from a real mouse.
            e.motion.which = SDL_TOUCH_MOUSEID;
            e.motion.x = static_cast<int>(x * 540.0f);
            e.motion.y = static_cast<int>(y * 960.0f);
            Push(e);
        }
        // SDL_Event is a union, so it is cleared before each reuse; otherwise bytes of the
        // previous event would show through in the new one's fields.
        e = {};
        e.type = type == SDL_FINGERDOWN ? SDL_MOUSEBUTTONDOWN : SDL_MOUSEBUTTONUP;
        e.button.which = SDL_TOUCH_MOUSEID;
        e.button.button = SDL_BUTTON_LEFT;
        e.button.x = static_cast<int>(x * 540.0f);
        e.button.y = static_cast<int>(y * 960.0f);
        Push(e);
        e = {};
        e.type = type;
        e.tfinger.touchId = 1;
        e.tfinger.fingerId = 1;
        e.tfinger.x = x;
        e.tfinger.y = y;
        Push(e);
    }

    Canvas* canvas_ = nullptr;
    Button* button_ = nullptr;
    int clicks_ = 0;
};

TEST_F(PointerEventsTest, AMouseClickOnAButtonFiresItsClickOnceAndShowsItsStates) {
    MouseMove(Screen({0, 0}));
    Step();
    EXPECT_EQ(button_->currentSelectionState(), SelectionState::Highlighted);
    MouseButton(Screen({0, 0}), true);
    Step();
    EXPECT_EQ(button_->currentSelectionState(), SelectionState::Pressed);
    EXPECT_EQ(clicks_, 0) << "a click needs the release";
    MouseButton(Screen({0, 0}), false);
    Step();
    EXPECT_EQ(clicks_, 1);
    // The pointer is still over the button, so Selected takes precedence over Highlighted here.
    EXPECT_EQ(button_->currentSelectionState(), SelectionState::Selected);

    // Pressing on it, leaving and releasing elsewhere is no click; pressing empty space drops the selection.
    MouseButton(Screen({0, 0}), true);
    Step();
    // The release comes from a place off the button, with no move event sent in between.
    MouseButton(Screen({0, 300}), false);
    Step();
    EXPECT_EQ(clicks_, 1);
    Click(Screen({0, 300}));
    EXPECT_EQ(events().currentSelectedGameObject(), nullptr);
    EXPECT_EQ(button_->currentSelectionState(), SelectionState::Normal);

    // The right button presses nothing; a disabled button ignores clicks and shows its disabled tint.
    MouseButton(Screen({0, 0}), true, SDL_BUTTON_RIGHT);
    Step();
    MouseButton(Screen({0, 0}), false, SDL_BUTTON_RIGHT);
    Step();
    button_->SetInteractable(false);
    Click(Screen({0, 0}));
    EXPECT_EQ(clicks_, 1);
    // The comparison below is exact, so the tint needs enough frames to arrive at the disabled
    // colour, not just come near it.
    Step(20);
    EXPECT_EQ(button_->targetGraphic->tint(), button_->colors.disabledColor);
}

TEST_F(PointerEventsTest, EnterAndExitReachEveryObjectBetweenTheHitAndTheCommonParent) {
    std::vector<std::string> log;
    // The panel has no Image of its own; it is entered and left only through its children. Left
    // spans x from -110 to -10 and Right from 10 to 110, so the two never overlap.
    auto& panel = MakeRect(canvas_->transform(), "Panel", {0, 300}, {300, 200});
    panel.AddComponent<Recorder>().log = &log;
    auto& left = MakeRect(panel.transform(), "Left", {-60, 0}, {100, 100});
    left.AddComponent<Image>();
    left.AddComponent<Recorder>().log = &log;
    auto& right = MakeRect(panel.transform(), "Right", {60, 0}, {100, 100});
    right.AddComponent<Image>();
    right.AddComponent<Recorder>().log = &log;

    MouseMove(Screen({-60, 300}));
    Step();
    MouseMove(Screen({60, 300}));
    Step();
    MouseButton(Screen({60, 300}), true);
    Step();
    MouseButton(Screen({60, 300}), false);
    Step();
    MouseMove(Screen({0, -300}));
    Step();
    // Children come before their parent both on enter and on exit. Moving from Left to Right
    // leaves Panel out because it is their common parent, and the press and click stop at Right,
    // which handles them itself.
    const std::vector<std::string> expected = {"enter Left",  "enter Panel", "exit Left",
                                               "enter Right", "down Right",  "up Right",
                                               "click Right", "exit Right",  "exit Panel"};
    EXPECT_EQ(log, expected);
}

TEST_F(PointerEventsTest, AFingerTapClicksAndLeavesNothingHovered) {
    Finger(3, SDL_FINGERDOWN, Screen({10, 0}));
    Step();
    // The finger is sent as 3 but asked about as pointer 0, so the two numbers are not the same
    // thing.
    EXPECT_TRUE(events().IsPointerOverGameObject(0));
    Finger(3, SDL_FINGERUP, Screen({10, 0}));
    Step();
    EXPECT_EQ(clicks_, 1);
    EXPECT_FALSE(events().IsPointerOverGameObject(0));
    EXPECT_EQ(button_->currentSelectionState(), SelectionState::Selected);
}

// Every finger tap is one click, where SDL's mouse copy lands a pixel off the finger too, and taps that
// arrive together (a long frame) are all pressed in that frame and all clicked in the next.
TEST_F(PointerEventsTest, FingerTapsAsSdlSendsThemClickOnceEachInTheFrameTheyArrive) {
    struct Row {
        const char* name;
        glm::ivec2 pixel;
        int taps;
    };
    const Row rows[] = {
        {"SDL's copy on the finger", {270, 480}, 1},
        {"SDL's copy a pixel off", {313, 489}, 1},
        {"four taps in one frame", {313, 489}, 4},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        // The rows share one button, so each starts its count afresh.
        clicks_ = 0;
        // No Step runs inside the loop, so all the taps of a row wait together for the same frame.
        for (int i = 0; i < row.taps; ++i) {
            SdlFinger(SDL_FINGERDOWN, row.pixel);
            SdlFinger(SDL_FINGERUP, row.pixel);
        }
        Step();
        EXPECT_EQ(button_->currentSelectionState(), SelectionState::Pressed);
        Step();
        EXPECT_EQ(clicks_, row.taps);
        // Extra frames would reveal a late second click, for example one from the mouse copy of a
        // tap already counted.
        Step(3);
        EXPECT_EQ(clicks_, row.taps);
    }
}

TEST_F(PointerEventsTest, AFailingListenerIsLoggedAndTheOthersStillRun) {
    core::LogCapture capture;
    // Added between the counting listener from SetUp and the one below, so both counts reaching 1
    // shows that the throw stops neither.
    button_->onClick.Add([] { throw std::runtime_error("boom"); });
    int after = 0;
    button_->onClick.Add([&after] { ++after; });
    Click(Screen({0, 0}));
    EXPECT_EQ(clicks_, 1);
    EXPECT_EQ(after, 1);
    EXPECT_TRUE(capture.Contains("boom", spdlog::level::err));
}

TEST_F(PointerEventsTest, SelectingFromASelectHandlerIsRefusedAndLogged) {
    struct Greedy : core::Behaviour, ISelectHandler {
        core::GameObject* other = nullptr;
        // Runs while the event system is still inside SetSelectedGameObject, which makes this a
        // nested call.
        void OnSelect(BaseEventData& data) override { data.eventSystem()->SetSelectedGameObject(other); }
    };
    auto& greedy = MakeRect(canvas_->transform(), "Greedy", {0, 200}, {10, 10}).AddComponent<Greedy>();
    greedy.other = &button_->gameObject();
    core::LogCapture capture;
    // OnSelect runs within this call, so the results can be checked without a Step, and the log
    // capture has to exist beforehand.
    events().SetSelectedGameObject(&greedy.gameObject());
    EXPECT_EQ(events().currentSelectedGameObject(), &greedy.gameObject());
    EXPECT_TRUE(capture.Contains("already selecting", spdlog::level::err));
}

TEST_F(PointerEventsTest, DraggingAScrollListMovesItsContentAndCancelsTheButtonsClick) {
    auto& view = MakeRect(canvas_->transform(), "View", {0, 250}, {200, 200});
    view.AddComponent<Image>();
    view.AddComponent<RectMask2D>();
    auto& scroll = view.AddComponent<ScrollRect>();
    auto& content = MakeRect(view.transform(), "Content", {0, 0}, {200, 0});
    auto& contentRect = *content.GetComponent<RectTransform>();
    // Anchored to the view's top edge across its full width, with the pivot at the top: the
    // content grows downwards as rows are added, and a positive y position means scrolled down by
    // that much.
    contentRect.SetAnchors({0, 1}, {1, 1});
    contentRect.SetPivot({0.5f, 1.0f});
    contentRect.SetSizeDelta({0, 0});
    contentRect.SetAnchoredPosition({0, 0});
    auto& layout = content.AddComponent<VerticalLayoutGroup>();
    layout.childControlWidth = true;
    layout.childForceExpandWidth = true;
    layout.spacing = 10;
    content.AddComponent<ContentSizeFitter>().verticalFit = FitMode::PreferredSize;
    int rowClicks = 0;
    for (int i = 0; i < 10; ++i) {
        Button& row = MakeButton(content.transform(), "Row" + std::to_string(i), {0, 0}, {50, 40});
        row.onClick.Add([&rowClicks] { ++rowClicks; });
    }
    scroll.content = &contentRect;
    scroll.viewport = view.GetComponent<RectTransform>();
    scroll.horizontal = false;
    scroll.movementType = MovementType::Clamped;
    // With inertia the content could coast on after the release, and the exact positions below
    // would not hold.
    scroll.inertia = false;
    // The layout has to run before the content has its height of 490 and the scroll range can be
    // read.
    Step();

    EXPECT_NEAR(contentRect.size().y, 10 * 40 + 9 * 10, 1e-3f);
    EXPECT_NEAR(scroll.verticalNormalizedPosition(), 1.0f, 1e-3f) << "starts at the top";

    // Press on the first row and drag up by 100 in small steps.
    glm::vec2 at = Screen({0, 320});
    MouseButton(at, true);
    Step();
    for (int i = 0; i < 10; ++i) {
        // The pointer ends at y = 420, above the view's top edge at 350; the drag goes on outside
        // the view.
        at.y += 10.0f;
        MouseMove(at);
        Step();
    }
    MouseButton(at, false);
    Step();
    EXPECT_EQ(rowClicks, 0) << "a drag is not a click";
    // The full 100 is expected, so the small movement before the drag is recognised is not lost.
    EXPECT_NEAR(contentRect.anchoredPosition().y, 100.0f, 1e-3f);
    // The range is the content height less the view height, 490 - 200 = 290, which puts the
    // position at 1 - 100 / 290, about 0.655.
    EXPECT_NEAR(scroll.verticalNormalizedPosition(), 1.0f - 100.0f / (490.0f - 200.0f), 1e-3f);

    // Clamped content cannot be dragged past its end.
    scroll.SetVerticalNormalizedPosition(0.0f);
    // Position 0 is the bottom end, where the content is shifted by the whole range.
    EXPECT_NEAR(contentRect.anchoredPosition().y, 290.0f, 1e-3f);
    MouseButton(Screen({0, 250}), true);
    Step();
    MouseMove(Screen({0, 300}));
    Step();
    // Another 100 upwards would make 390, but the clamp holds it at 290.
    MouseMove(Screen({0, 350}));
    Step();
    MouseButton(Screen({0, 350}), false);
    Step();
    EXPECT_NEAR(contentRect.anchoredPosition().y, 290.0f, 1e-3f);

    // A plain click on a visible row still clicks it.
    Click(Screen({0, 320}));
    EXPECT_EQ(rowClicks, 1);
}

}  // namespace
}  // namespace engine::ui::testing
