/*
 * Drives a window stack through bus signals and checks what it holds, which views are shown and
 * focused, what is logged and in which order hooks and signals arrive. NewContext builds the
 * container and borrows the stack and bus from it, Do turns a short text into one request, and
 * Stack and Visible reduce the result to strings that a table can compare. The hook log lives
 * outside the container, so it has to be emptied separately whenever a context is replaced.
 */
#include <memory>
#include <string>
#include <vector>

#include <engine/core/Log.h>
#include <engine/di/DiContainer.h>

#include <simpleui/SignalExtensions.h>
#include <simpleui/SimpleUiInstaller.h>
#include <simpleui/WindowsController.h>

#include "SimpleUiFixture.h"
#include "TestWindows.h"

namespace SimpleUi::testing {
namespace {

class WindowStackTest : public SimpleUiFixture {
  protected:
    WindowStackTest() { NewContext(); }

    // A fresh context with its own stack, windows and views.
    void NewContext() {
        HookLog().clear();
        if (context_) {
            // The constructor's call arrives here with no context yet; later calls dispose the old
            // one before its replacement is built.
            context_->Dispose();
        }
        context_ = std::make_unique<engine::di::DiContainer>("[TEST CONTEXT]");
        context_->InstallSignalBus();
        SimpleUiInstaller::Install(*context_, EWindowLayer::Local);
        // The Project layer gets its signals but no installer, so a "project A" step can be fired
        // while the Local stack must stay as it was.
        BindUiSignals(*context_, EWindowLayer::Project);
        BindTestWindows(*context_, canvas_);
        context_->Start();
        // Both pointers are borrowed from the container just started. NewContext replaces them, so
        // a copy kept from before that call must not be used afterwards.
        stack_ = &context_->Resolve<WindowsController>();
        bus_ = &context_->Resolve<engine::di::SignalBus>();
    }

    // One step of a sequence: "A" opens by name, "type P" by class, "back", "root", "reset", "project A"
    // opens on the other layer.
    void Do(const std::string& op) {
        // Text that matches no keyword falls through to the last branch and is opened as a window
        // name. That is how "Nope" tests an unknown name, and a mistyped keyword would become one
        // too.
        if (op == "back") {
            BackWindow(*bus_);
        } else if (op == "root") {
            bus_->FireId(EWindowLayer::Local, SignalOpenRootWindow{});
        } else if (op == "reset") {
            stack_->Reset();
        } else if (op == "type P") {
            OpenWindow<PopupP>(*bus_);
        } else if (op.starts_with("project ")) {
            // "project " is 8 characters long, so "project A" leaves "A" as the name.
            OpenWindow(*bus_, op.substr(8), EWindowLayer::Project);
        } else {
            OpenWindow(*bus_, op);
        }
    }

    // Joins the names in stack order without a separator, which stays readable only because the
    // names are single letters: "APB" is A at the bottom and B opened last.
    std::string Stack() const {
        std::string names;
        for (const IWindow* window : stack_->Windows()) {
            names += window->Name();
        }
        return names;
    }

    // Views shown, in a fixed order; '*' marks a focused one.
    template <char N, class TController = TestController<N>>
    void Describe(std::string& out) {
        auto& controller = context_->Resolve<TController>();
        if (controller.view() != nullptr && controller.view()->IsShow()) {
            out += N;
            out += controller.InFocus() ? "*" : "";
        }
    }
    // The order is that of the calls below, not of the stack: with A opened over H the stack reads
    // "HA" but this returns "A*H". A window without a line here never shows up in the result, and
    // C needs its own controller type named because the default would resolve another one.
    std::string Visible() {
        std::string out;
        Describe<'A'>(out);
        Describe<'B'>(out);
        Describe<'H'>(out);
        Describe<'X'>(out);
        Describe<'C', GuardController>(out);
        Describe<'P'>(out);
        Describe<'Q'>(out);
        Describe<'N'>(out);
        return out;
    }

    std::unique_ptr<engine::di::DiContainer> context_;
    WindowsController* stack_ = nullptr;
    engine::di::SignalBus* bus_ = nullptr;
};

TEST_F(WindowStackTest, SequencesLeaveTheExpectedStackAndVisibleWindows) {
    struct Step {
        const char* op;
        const char* stack;
        const char* visible;
    };
    struct Sequence {
        const char* name;
        std::vector<Step> steps;
    };
    // Each step lists the request, the stack after it and the views after it. In the first
    // sequence P leaves A shown but takes its focus ("AP*"), B then hides both ("B*"), and one
    // back restores the pair with the focus on P again.
    const std::vector<Sequence> sequences = {
        {"popup over a window, a window over the popup, back twice",
         {{"A", "A", "A*"},
          {"P", "AP", "AP*"},
          {"B", "APB", "B*"},
          {"back", "AP", "AP*"},
          {"back", "A", "A*"}}},
        {"a real window hides the one below", {{"A", "A", "A*"}, {"B", "AB", "B*"}, {"back", "A", "A*"}}},
        {"a window over an INoneHidden window leaves it visible",
         {{"H", "H", "H*"}, {"A", "HA", "A*H"}, {"back", "H", "H*"}}},
        {"a window over popups hides the window below and the restore set",
         {{"A", "A", "A*"},
          {"N", "AN", "AN*"},
          {"P", "ANP", "AP*N"},
          {"B", "ANPB", "B*"},
          {"back", "ANP", "AP*N"},
          {"back", "AN", "AN*"},
          {"back", "A", "A*"}}},
        {"a second popup hides the first; back refocuses it",
         {{"A", "A", "A*"},
          {"P", "AP", "AP*"},
          {"Q", "APQ", "AQ*"},
          {"back", "AP", "AP*"},
          {"back", "A", "A*"}}},
        {"a popup over an INoneHidden popup keeps it visible",
         {{"A", "A", "A*"}, {"N", "AN", "AN*"}, {"Q", "ANQ", "AQ*N"}, {"back", "AN", "AN*"}}},
        {"opening by class", {{"A", "A", "A*"}, {"type P", "AP", "AP*"}}},
        {"a window opened over itself",
         {{"A", "A", "A*"}, {"A", "AA", "A*"}, {"back", "A", "A*"}, {"back", "", ""}}},
        {"INoneBack refuses going back", {{"X", "X", "X*"}, {"back", "X", "X*"}}},
        {"HasBack false refuses going back", {{"A", "A", "A*"}, {"C", "AC", "C*"}, {"back", "AC", "C*"}}},
        {"back on an empty stack and unknown names change nothing",
         {{"back", "", ""}, {"Nope", "", ""}, {"A", "A", "A*"}, {"Nope", "A", "A*"}}},
        {"signals of another layer do not reach the stack", {{"project A", "", ""}, {"A", "A", "A*"}}},
        {"root goes back to the first window",
         {{"A", "A", "A*"}, {"P", "AP", "AP*"}, {"B", "APB", "B*"}, {"root", "A", "A*"}}},
        {"root stops at a window that refuses", {{"A", "A", "A*"}, {"X", "AX", "X*"}, {"root", "AX", "X*"}}},
        {"reset empties the stack", {{"A", "A", "A*"}, {"P", "AP", "AP*"}, {"reset", "", ""}}},
    };
    for (const Sequence& sequence : sequences) {
        // Every sequence starts from an empty stack, so a failing one cannot disturb those after
        // it.
        NewContext();
        for (std::size_t i = 0; i < sequence.steps.size(); ++i) {
            const Step& step = sequence.steps[i];
            Do(step.op);
            EXPECT_EQ(Stack(), step.stack) << sequence.name << ", step " << i << " (" << step.op << ")";
            EXPECT_EQ(Visible(), step.visible) << sequence.name << ", step " << i << " (" << step.op << ")";
        }
    }
}

TEST_F(WindowStackTest, BadRequestsAreReportedAndChangeNothing) {
    // Has to exist before the first request, since the messages are looked up in what it captured.
    engine::core::LogCapture log;
    Do("back");
    EXPECT_TRUE(log.Contains("[WindowsController] Back on layer Local ignored: no window is open"));
    Do("Nope");
    EXPECT_TRUE(log.Contains("[WindowsController] No window named 'Nope' is bound on layer Local"));
    // A class that is in the container but is not a window, to reach the lookup by type with a
    // request that finds nothing.
    OpenWindow<WindowsController>(*bus_);
    EXPECT_TRUE(log.Contains("No window of type"));
    Do("A");
    Do("X");
    Do("root");
    EXPECT_TRUE(log.Contains("refuses going back"));
    EXPECT_EQ(Stack(), "AX");
}

TEST_F(WindowStackTest, SignalsAndHooksComeInTheDocumentedOrder) {
    // The signal handlers below append to the same vector the window hooks write to, so a single
    // list shows how the two interleave.
    auto& log = HookLog();
    bus_->SubscribeId<SignalActiveWindow>(EWindowLayer::Local, [&log](const SignalActiveWindow& s) {
        log.push_back("active " + s.Window->Name());
    });
    bus_->SubscribeId<SignalFocusWindow>(EWindowLayer::Local, [&log](const SignalFocusWindow& s) {
        log.push_back("focus " + s.Window->Name());
    });
    bus_->SubscribeId<SignalCloseWindow>(EWindowLayer::Local, [&log](const SignalCloseWindow& s) {
        log.push_back("close " + s.Window->Name());
    });
    auto& state = context_->Resolve<WindowState>();
    Do("A");
    Do("P");
    EXPECT_EQ(state.CurrentWindowName(), "P") << "popups count as the current window";
    Do("B");

    // Drops the entries from opening A, P and B, leaving just those caused by going back.
    log.clear();
    Do("back");
    // B is put back (hidden) before it is reported closed; then A and P come back, P focused and active.
    EXPECT_EQ(log,
              (std::vector<std::string>{"hide B", "close B", "show A", "show P", "active P", "focus P"}));
    // With "AP" on the stack the two answers differ: CurrentWindow passes over the popup and gives
    // A, while the state names P.
    EXPECT_EQ(stack_->CurrentWindow()->Name(), "A");
    EXPECT_EQ(state.CurrentWindowName(), "P");

    log.clear();
    Do("back");
    // There is no "show A" here because A stayed visible under P and only regains activity and
    // focus.
    EXPECT_EQ(log, (std::vector<std::string>{"hide P", "close P", "active A", "focus A"}));
    EXPECT_EQ(state.CurrentWindowName(), "A");
}

TEST_F(WindowStackTest, ControllersAreOrderedOnlyWhileActive) {
    auto& first = context_->Resolve<TestController<'1'>>();
    auto& second = context_->Resolve<TestController<'2'>>();
    // Starts from index 0, so ending up last can only come from the ordering done when M opens.
    first.view()->transform().SetAsFirstSibling();
    Do("M");
    const std::size_t last = canvas_->childCount() - 1;
    EXPECT_EQ(first.view()->transform().GetSiblingIndex(), last) << "order 0 draws on top";
    EXPECT_EQ(second.view()->transform().GetSiblingIndex(), last - 1);

    Do("back");
    // Moved to the bottom once more after M has closed; if ProcessStateOrder still acted on the
    // controller, the index would not stay 0.
    first.view()->transform().SetAsFirstSibling();
    first.Back();
    first.ProcessStateOrder();
    EXPECT_EQ(first.view()->transform().GetSiblingIndex(), 0u) << "an inactive controller is not re-ordered";
    EXPECT_EQ(first.HistorySize(), 0u) << "back on an empty history pushes nothing";
    EXPECT_EQ(first.CurrentState(), (UiControllerState{false, false, 0}));
}

TEST_F(WindowStackTest, HistoryGrowsPerStateChangeAndEmptiesWhenClosed) {
    auto& a = context_->Resolve<TestController<'A'>>();
    Do("A");
    Do("B");
    Do("P");
    // Opening A gives one entry and being hidden by B a second. P over B changes nothing for A, so
    // it stays at 2; closing B then takes the second entry off again.
    EXPECT_EQ(a.HistorySize(), 2u);
    Do("back");
    Do("back");
    EXPECT_EQ(a.HistorySize(), 1u);
    Do("back");
    EXPECT_EQ(a.HistorySize(), 0u);
    EXPECT_FALSE(a.IsActive());
    Do("A");
    EXPECT_EQ(Visible(), "A*") << "a closed window opens again";
}

TEST_F(WindowStackTest, AViewDestroyedWhileItsWindowIsOpenIsReportedNotFatal) {
    engine::core::LogCapture log;
    Do("A");
    auto& a = context_->Resolve<TestController<'A'>>();
    // Only the view goes; A stays on the stack, so hiding it for B, showing it again and closing
    // it all meet the destroyed view.
    engine::core::DestroyImmediate(a.view()->gameObject());
    Do("B");
    Do("back");
    Do("back");
    EXPECT_EQ(Stack(), "");
    EXPECT_TRUE(log.Contains("has been destroyed", spdlog::level::err));
    Do("A");
    EXPECT_EQ(Stack(), "A");
}

TEST_F(WindowStackTest, ViewsAreCreatedHiddenUnderTheirParentAtContextStart) {
    auto& a = context_->Resolve<TestController<'A'>>();
    // Stops the test here on null, because the checks below dereference the view.
    ASSERT_NE(a.view(), nullptr);
    EXPECT_FALSE(a.view()->gameObject().activeSelf());
    EXPECT_EQ(a.view()->transform().parent(), canvas_);
    EXPECT_FALSE(a.view()->IsShow());
}

}  // namespace
}  // namespace SimpleUi::testing
