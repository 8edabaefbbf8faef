#pragma once

#include <content/screens/ScreenTemplates.h>

#include <engine/di/Installer.h>

#include <string>

namespace engine::core {
class GameObject;
}

// The installers that create a context's canvas and bind its views; their fields name the templates.
namespace doorzone {

// The project canvas (drawn over every scene, kept across scene changes), the input event system and the
// black-screen view under the canvas.
class ProjectUiPrefabInstaller : public engine::di::Installer {
  public:
    std::string canvas = ScreenTemplates::kProjectCanvas;
    std::string eventSystem = ScreenTemplates::kEventSystem;
    std::string blackScreen = ScreenTemplates::kBlackScreenView;

    void InstallBindings() override;
};

class SplashUiPrefabInstaller : public engine::di::Installer {
  public:
    std::string canvas = ScreenTemplates::kUiCanvas;
    std::string splash = ScreenTemplates::kSplashScreenView;

    void InstallBindings() override;
};

class MenuUiPrefabInstaller : public engine::di::Installer {
  public:
    std::string canvas = ScreenTemplates::kUiCanvas;
    std::string mainMenu = ScreenTemplates::kMainMenuView;
    std::string quit = ScreenTemplates::kConsentPopUpView;

    void InstallBindings() override;
};

// The level's canvas and its camera (bound as ECameraType::GameCamera), and every in-level view, hidden.
class GameUiPrefabInstaller : public engine::di::Installer {
  public:
    std::string canvas = ScreenTemplates::kGameCanvas;
    std::string inGameMenu = ScreenTemplates::kInGameMenuView;
    std::string focusView = ScreenTemplates::kFocusView;
    std::string consentPopUpTarget = ScreenTemplates::kConsentPopUpView;
    std::string startToPlayView = ScreenTemplates::kStartToPlayView;
    std::string gameWinView = ScreenTemplates::kGameWinView;
    std::string hudView = ScreenTemplates::kHudView;
    std::string failView = ScreenTemplates::kFailView;
    std::string touchpadView = ScreenTemplates::kTouchpadView;
    std::string educationView = ScreenTemplates::kEducationView;

    void InstallBindings() override;
};

}  // namespace doorzone
