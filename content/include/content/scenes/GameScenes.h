#pragma once

#include <content/level/LevelContent.h>

#include <functional>

namespace engine::core {
class SceneManager;
}
namespace engine::di {
class SceneContext;
}

// The game's four scenes. Each scene that has logic holds one scene-context object; the application
// decides what its installers are (they live above this layer) and hands them in here.
namespace doorzone::content {

inline constexpr const char* kSplashScene = "SplashScene";
inline constexpr const char* kLoadingScene = "LoadingScene";
inline constexpr const char* kMenuScene = "MainMenu";
inline constexpr const char* kGameScene = "Game";
inline constexpr const char* kSplashContext = "[SPLASH CONTEXT]";
inline constexpr const char* kMenuContext = "[MENU CONTEXT]";
inline constexpr const char* kGameContext = "[GAME CONTEXT]";

// Fills a scene's context with its installers, inside the scene's builder. The level's also receives the
// scene's own objects (anchors and settings) for its entity installer.
struct SceneComposition {
    std::function<void(engine::di::SceneContext&)> splash;
    std::function<void(engine::di::SceneContext&)> menu;
    std::function<void(engine::di::SceneContext&, const GameSceneObjects&)> game;
};

// Registers "SplashScene" (its context starts by itself), "LoadingScene" (a black backdrop, no logic),
// "MainMenu" with "[MENU CONTEXT]" and "Game" with "[GAME CONTEXT]" and the level's scene objects; the last
// two contexts start only when scene loading runs them.
void RegisterGameScenes(engine::core::SceneManager& scenes, SceneComposition composition);

}  // namespace doorzone::content
