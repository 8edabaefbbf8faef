#pragma once

#include <rimoutils/SceneLoadingProcessor/IProgressable.h>
#include <rimoutils/SceneLoadingProcessor/Process.h>

#include <engine/core/AsyncOperation.h>
#include <engine/core/SceneManager.h>

#include <functional>
#include <memory>
#include <string>

namespace RimoUtils::SceneLoadingProcessor {

// Loads a scene asynchronously and finishes when the engine reports the load completed. A load the engine
// refuses (unknown name) is logged by the engine and never finishes.
class LoadingProcess : public Process, public IProgressable {
  public:
    LoadingProcess(std::string sceneName, engine::core::LoadMode mode);
    ~LoadingProcess() override;

    void Do(std::function<void()> complete) override;
    // The load's progress; 0 before Do.
    float Progress() const override;

  private:
    void OnCompleted();

    std::string _sceneName;
    engine::core::LoadMode _mode;
    std::shared_ptr<engine::core::AsyncOperation> _operation;
    engine::core::CallbackId _handler = 0;
    std::function<void()> _complete;
};

}  // namespace RimoUtils::SceneLoadingProcessor
