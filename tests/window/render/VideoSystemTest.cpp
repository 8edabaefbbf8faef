#include <SDL.h>
#include <gtest/gtest.h>

#include <engine/render/VideoSystem.h>

#include <cstdlib>
#include <optional>
#include <string>

using engine::render::VideoSystem;

namespace {

std::optional<std::string> Env(const char* name) {
    const char* value = std::getenv(name);
    return value != nullptr ? std::optional<std::string>(value) : std::nullopt;
}

}  // namespace

// The compose table is skipped only for the start itself: the environment children inherit is the user's,
// and a compose file the user names is kept.
TEST(VideoSystem, StartsVideoAndLeavesTheComposeFileSettingAsItWas) {
    const std::optional<std::string> before = Env("XCOMPOSEFILE");
    for (const std::optional<std::string>& users :
         {std::optional<std::string>{}, std::optional<std::string>{"/tmp/users-compose"}}) {
        if (users) {
            setenv("XCOMPOSEFILE", users->c_str(), 1);
        } else {
            unsetenv("XCOMPOSEFILE");
        }
        {
            VideoSystem video;
            EXPECT_NE(SDL_WasInit(SDL_INIT_VIDEO), 0u);
            EXPECT_EQ(Env("XCOMPOSEFILE"), users);
        }
        EXPECT_EQ(SDL_WasInit(SDL_INIT_VIDEO), 0u);
    }
    if (before) {
        setenv("XCOMPOSEFILE", before->c_str(), 1);
    } else {
        unsetenv("XCOMPOSEFILE");
    }
}
