#pragma once

#include <rimoutils/SceneLoadingProcessor/Process.h>

#include <functional>
#include <string>

namespace RimoUtils::SceneLoadingProcessor {

// Unloads a scene, then lets the engine release the assets nothing uses any more; finishes after both.
class UnloadProcess : public Process {
  public:
    explicit UnloadProcess(std::string sceneName);

    void Do(std::function<void()> complete) override;

  private:
    std::string _sceneName;
    std::function<void()> _complete;
};

}  // namespace RimoUtils::SceneLoadingProcessor
