#pragma once

#include <ecs/game/level/PrefabsBase.h>

#include <rimoutils/AudioBase.h>
#include <rimoutils/FxBase.h>

#include <app/installers/ParameterAssets.h>

#include <engine/di/Installer.h>

#include <memory>

namespace doorzone {

// The project's catalogues: templates of the level, sounds, effects and the parameter assets, each bound
// under its interface (a test's substitute instance wins).
class ProjectPrefabsInstaller : public engine::di::Installer {
  public:
    std::shared_ptr<PrefabsBase> prefabBase;
    std::shared_ptr<RimoUtils::AudioBase> audioBase;
    std::shared_ptr<RimoUtils::FxBase> fxBase;
    std::shared_ptr<CommonParamsBase> commonParamsBase;
    std::shared_ptr<GameConfig> gameConfig;

    void InstallBindings() override;
};

// The splash scene: its window and initialiser.
class SplashInstaller : public engine::di::Installer {
  public:
    void InstallBindings() override;
};

// The menu scene: its initialiser, the main menu and the quit question.
class MenuInstaller : public engine::di::Installer {
  public:
    void InstallBindings() override;
};

// The level's windows, the pause service and the back key: what the level scene shows, without its start.
class GameWindowsInstaller : public engine::di::Installer {
  public:
    void InstallBindings() override;
};

// The level scene: its windows, the spawn service and its initialiser.
class GameInstaller : public engine::di::Installer {
  public:
    void InstallBindings() override;
};

}  // namespace doorzone
