#pragma once

#include <engine/di/Installer.h>

namespace doorzone {

// The services that live for the whole run: the main-thread scheduler, the signal bus, player data, the
// snapshot and settings stores and their executors, scene loading, the audio initialiser, vibration and the
// black-screen window. No analytics or advertising SDK is used, so none is initialised.
class ProjectInstaller : public engine::di::Installer {
  public:
    static constexpr const char* kGameStateFile = "gameState";
    static constexpr const char* kPlayerSettingsFile = "playerSettings";

    void InstallBindings() override;
};

// Declares the game's signals on the project bus, in their fixed order.
class SignalInstaller : public engine::di::Installer {
  public:
    void InstallBindings() override;
};

}  // namespace doorzone
