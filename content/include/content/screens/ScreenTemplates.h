#pragma once

namespace engine::core {
class Templates;
}

// The view templates of the game's windows and the canvases they live under, laid out for the 540 x 960
// portrait reference and scaled to any window (the canvases keep the whole reference visible).
namespace doorzone::ScreenTemplates {

// Canvases: a scene's canvas, the project canvas (drawn over every scene) and the input event system.
inline constexpr const char* kUiCanvas = "UiCanvas";
inline constexpr const char* kProjectCanvas = "ProjectCanvas";
// The level's canvas; its first child is a camera for ordering canvases by depth (disabled: it draws no
// scene).
inline constexpr const char* kGameCanvas = "GameCanvas";
inline constexpr const char* kEventSystem = "UiEventSystem";

// Views, each named after its view class.
inline constexpr const char* kStartToPlayView = "StartToPlayView";
inline constexpr const char* kHudView = "HUDView";
inline constexpr const char* kEducationView = "EducationView";
inline constexpr const char* kTouchpadView = "TouchpadView";
inline constexpr const char* kFocusView = "FocusView";
inline constexpr const char* kGameWinView = "GameWinView";
inline constexpr const char* kFailView = "FailView";
inline constexpr const char* kInGameMenuView = "InGameMenuView";
inline constexpr const char* kSplashScreenView = "SplashScreenView";
inline constexpr const char* kMainMenuView = "MainMenuView";
inline constexpr const char* kConsentPopUpView = "ConsentPopUpTarget";
inline constexpr const char* kBlackScreenView = "BlackScreenView";

// Registers every template above.
void Register(engine::core::Templates& templates);

// The parts of Register.
void RegisterCanvases(engine::core::Templates& templates);
void RegisterHud(engine::core::Templates& templates);
void RegisterLevelEnd(engine::core::Templates& templates);
void RegisterMenus(engine::core::Templates& templates);

}  // namespace doorzone::ScreenTemplates
