#include <string>

#include <SDL.h>
#include <gtest/gtest.h>

#include <engine/render/RenderError.h>
#include <engine/render/Window.h>

using namespace engine::render;

// With a video driver that has no OpenGL, opening the window fails with a readable reason the app can show,
// and leaves SDL's video system as it found it.
TEST(WindowFailureTest, NoOpenGlGivesAClearError) {
    SDL_SetHint(SDL_HINT_VIDEODRIVER, "dummy");
    try {
        Window window;
        FAIL() << "the dummy driver cannot give an OpenGL context";
    } catch (const RenderError& e) {
        const std::string message = e.what();
        EXPECT_EQ(message.rfind("[Window] ", 0), 0u) << message;
        EXPECT_GT(message.size(), std::string("[Window] Cannot open a window: ").size()) << "carries SDL's reason";
    }
    EXPECT_EQ(SDL_WasInit(SDL_INIT_VIDEO), 0u);
    SDL_SetHint(SDL_HINT_VIDEODRIVER, "");
}
