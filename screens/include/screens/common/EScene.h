#pragma once

#include <cstdint>
#include <string>

namespace doorzone {

// The game's scenes; a value's name is the scene's name.
enum class EScene : std::int32_t {
    SplashScene = 0,
    LoadingScene = 1,
    MainMenu = 2,
    Game = 3,
};

// "SplashScene", "LoadingScene", "MainMenu", "Game"; empty for any other value.
std::string ToString(EScene scene);

}  // namespace doorzone
