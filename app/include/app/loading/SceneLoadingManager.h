#pragma once

#include <screens/common/ISceneLoadingManager.h>

#include <rimoutils/SceneLoadingProcessor/LoadingProcessor.h>

#include <engine/di/Injection.h>
#include <engine/di/SignalBus.h>

#include <memory>
#include <string>

namespace doorzone {

// Switches scenes through one chain per switch: clear the uid registry, black screen in, "LoadingScene" in,
// the current scene out, the target in, "LoadingScene" out, the target's context run, 15 frames, black
// screen out, SignalGameInit. A switch requested while another runs starts a second chain beside it.
class SceneLoadingManager : public ISceneLoadingManager {
  public:
    using Interfaces = engine::di::Interfaces<ISceneLoadingManager>;
    using InjectCtor = engine::di::Ctor<engine::di::SignalBus&>;

    static constexpr const char* LOAD_SCENE = "LoadingScene";
    static constexpr const char* MENU_SCENE = "MainMenu";
    static constexpr const char* MENU_CONTEXT = "[MENU CONTEXT]";
    static constexpr const char* GAME_CONTEXT = "[GAME CONTEXT]";
    static constexpr int kContextSettleFrames = 15;

    // CurrentScene starts as the engine's active scene.
    explicit SceneLoadingManager(engine::di::SignalBus& signalBus);

    std::string CurrentScene() const override { return _currentScene; }
    // Builds and starts the chain (its first step runs before this returns), then sets CurrentScene.
    void LoadScene(const std::string& key) override;
    void LoadScene(EScene key) override;
    void ReloadScene() override;

    // The last chain's progress; 0 before the first switch.
    float GetProgress() const;

  private:
    engine::di::SignalBus& _signalBus;
    std::shared_ptr<RimoUtils::SceneLoadingProcessor::LoadingProcessor> _processor;
    std::string _currentScene;
};

}  // namespace doorzone
