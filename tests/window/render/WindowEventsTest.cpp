/*
 * Checks what SDL events do to a window: a resize must reach the renderer and the size of the next
 * image, and a close request must reach both the window and the engine. Events pass through SDL's
 * queue and PumpInto, or go straight to HandleEvent when its return value is tested.
 */
#include <SDL.h>
#include <gtest/gtest.h>

#include <engine/core/Engine.h>

#include "WindowFixture.h"

using namespace engine;
using namespace engine::render;

namespace {

void PumpInto(Window& window) {
    SDL_Event event;
    while (SDL_PollEvent(&event) != 0) {
        window.HandleEvent(event);
    }
}

}  // namespace

TEST_F(WindowFixture, ResizeReachesTheFrameAndScreenshots) {
    window().Resize(300, 500);
    // Gives the window system time to deliver the resize before the queue is emptied.
    SDL_Delay(50);
    PumpInto(window());
    ASSERT_EQ(window().Size(), glm::ivec2(300, 500));
    EXPECT_EQ(renderer().ScreenSize(), glm::vec2(300, 500));
    renderer().RenderFrame({});
    auto image = renderer().ReadPixels();
    ASSERT_TRUE(image);
    EXPECT_EQ(image->width, window().DrawableSize().x);
    EXPECT_EQ(image->height, window().DrawableSize().y);
}

TEST_F(WindowFixture, CloseRequestsQuitTheEngine) {
    // The window is never handed this engine, yet the close must reach it, so it has to exist
    // before the events are pumped.
    core::Engine engine;
    SDL_Event close{};
    close.type = SDL_WINDOWEVENT;
    close.window.windowID = window().Id();
    close.window.event = SDL_WINDOWEVENT_CLOSE;
    SDL_PushEvent(&close);
    PumpInto(window());
    EXPECT_TRUE(window().CloseRequested());
    EXPECT_TRUE(engine.quitRequested());

    SDL_Event other{};
    other.type = SDL_WINDOWEVENT;
    other.window.windowID = window().Id() + 100;
    other.window.event = SDL_WINDOWEVENT_CLOSE;
    EXPECT_FALSE(window().HandleEvent(other)) << "events of other windows are not ours";
}

TEST_F(WindowFixture, NoFrameMeansNoScreenshot) {
    EXPECT_FALSE(renderer().ReadPixels());
    EXPECT_FALSE(renderer().SaveScreenshot("/tmp/doorzone-no-frame.png"));
}
