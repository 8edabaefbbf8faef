#pragma once

#include <rimoutils/SceneLoadingProcessor/IProgressable.h>
#include <rimoutils/SceneLoadingProcessor/Process.h>

#include <functional>
#include <string>

namespace RimoUtils::SceneLoadingProcessor {

// Makes a loaded scene the active one and finishes at once. A scene that is not loaded is logged and left
// alone; the chain goes on.
class SetActiveSceneProcess : public Process, public IProgressable {
  public:
    explicit SetActiveSceneProcess(std::string name);

    void Do(std::function<void()> onComplete) override;
    // Always 0.5.
    float Progress() const override { return 0.5f; }

  private:
    std::string _name;
};

}  // namespace RimoUtils::SceneLoadingProcessor
