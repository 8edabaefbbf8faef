/*
 * Fires black-screen signals at the real window and counts the frames until the Complete callback
 * runs. The window has to be opened on the Project layer before the signal, since the signal only
 * drives the fade. Showing leaves the window open, while hiding closes it. A duration of 0 selects
 * the default, which takes 12 frames against 60 for one second, so 0.2 seconds.
 */
#include "ScreensFixture.h"

#include <engine/core/Time.h>

namespace doorzone::testing {
namespace {

using engine::render::Color;

class BlackScreenTest : public ScreensFixture {
  protected:
    BlackScreenView& View() { return project_.Resolve<BlackScreenView>(); }
    engine::ui::Image& Image() { return *View().image; }

    void Open() { SimpleUi::OpenWindow<BlackScreenWindow>(Bus(), SimpleUi::EWindowLayer::Project); }
    // Frames until Complete ran (or `limit` frames passed).
    int FramesUntilComplete(SignalBlackScreen signal, bool& completed, int limit = 200) {
        completed = false;
        // The signal is a by-value copy, so the caller's own signal stays without this callback;
        // the flag is the caller's and can be checked afterwards.
        signal.Complete = [&completed] { completed = true; };
        Bus().Fire(signal);
        int frames = 0;
        while (!completed && frames < limit) {
            Step();
            ++frames;
        }
        return frames;
    }
};

TEST_F(BlackScreenTest, FadesOverItsDurationAndAppliesColourOnlyWhenShowing) {
    const Color red{1.0f, 0.0f, 0.0f, 1.0f};
    const Color blue{0.0f, 0.0f, 1.0f, 1.0f};
    // A change of Color{0.0f} stands for "no colour given". startColour is put on the image
    // beforehand to represent what an earlier fade left there.
    struct Case {
        const char* name;
        bool isShow;
        float duration;
        Color change;
        Color startColour;
        int frames;
        Color endColour;
        bool windowOpenAfter;
    };
    const Case cases[] = {
        {"show with the default duration",
         true,
         0.0f,
         Color{0.0f},
         View().DefaultColor(),
         12,
         {0, 0, 0, 1},
         true},
        {"show over one second", true, 1.0f, Color{0.0f}, View().DefaultColor(), 60, {0, 0, 0, 1}, true},
        {"show in a colour", true, 0.0f, red, View().DefaultColor(), 12, red, true},
        {"show without colour keeps the last one", true, 0.0f, Color{0.0f}, blue, 12, blue, true},
        {"hide ignores the colour and ends opaque black", false, 0.0f, red, blue, 12, {0, 0, 0, 1}, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Open();
        Image().SetColor(c.startColour);
        SignalBlackScreen signal;
        signal.IsShow = c.isShow;
        signal.Duration = c.duration;
        signal.ChangeColor = c.change;
        bool completed = false;
        signal.Complete = [&completed] { completed = true; };
        Bus().Fire(signal);
        EXPECT_FLOAT_EQ(Image().alpha(), c.isShow ? 0.0f : 1.0f) << "the start value is set at once";
        if (c.isShow && c.change != Color{0.0f}) {
            // Compares only red, green and blue, because alpha has just been set to the fade's
            // start value.
            EXPECT_EQ(glm::vec3(Image().color()), glm::vec3(c.change));
        }
        // Stops one frame short and then takes the last one, which pins the end exactly: with 12
        // frames the callback must be missing after 11 and present after 12.
        Step(c.frames - 1);
        EXPECT_FALSE(completed);
        Step();
        EXPECT_TRUE(completed);
        EXPECT_EQ(Image().color(), c.endColour);
        EXPECT_EQ(!ProjectStack().Windows().empty(), c.windowOpenAfter);
        // A show leaves its window on the stack, so it is taken off here to give the next case an
        // empty stack.
        if (c.windowOpenAfter) {
            SimpleUi::BackWindow(Bus(), SimpleUi::EWindowLayer::Project);
        }
    }
}

TEST_F(BlackScreenTest, HideClosesItsWindowBeforeCompleteRunsAndCompleteMayBeMissing) {
    Open();
    ASSERT_EQ(ProjectStack().Windows().size(), 1u);
    // A value the stack can't have here, so the 0 checked below must have been written by the
    // callback.
    std::size_t openWhenComplete = 99;
    SignalBlackScreen hide;
    hide.Complete = [&] { openWhenComplete = ProjectStack().Windows().size(); };
    Bus().Fire(hide);
    Step(12);
    EXPECT_EQ(openWhenComplete, 0u);

    Open();
    // A default signal is a hide with the default duration and an empty Complete, which must not
    // be called.
    Bus().Fire(SignalBlackScreen{});
    Step(12);
    EXPECT_TRUE(ProjectStack().Windows().empty());
}

TEST_F(BlackScreenTest, RunsWhileTheLevelIsPaused) {
    Resolve<IPauseService>().PauseGame(true);
    Open();
    SignalBlackScreen show;
    show.IsShow = true;
    bool completed = false;
    // Takes the same 12 frames as without a pause although the time scale is 0, so the fade runs
    // on unscaled time.
    EXPECT_EQ(FramesUntilComplete(show, completed), 12);
    EXPECT_TRUE(completed);
    EXPECT_FLOAT_EQ(engine::core::Time::timeScale(), 0.0f);
}

}  // namespace
}  // namespace doorzone::testing
