#pragma once

namespace doorzone {

// Names of the level-end windows that gameplay opens on the Local layer (the windows live in the screens).
inline constexpr const char* kFailWindowName = "Fail";
inline constexpr const char* kGameWinWindowName = "GameWin";

}  // namespace doorzone
