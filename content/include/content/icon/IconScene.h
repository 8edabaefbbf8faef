#pragma once

namespace engine::core {
class SceneManager;
}

namespace doorzone::content {

// Name of the scene the build photographs for the desktop icon (opened with --scene; no game runs in it).
inline constexpr const char* kIconScene = "icon";

// Registers the icon scene: the rider cheering on the bike under a bundle of money, on the splash's yellow.
void RegisterIconScene(engine::core::SceneManager& scenes);

}  // namespace doorzone::content
