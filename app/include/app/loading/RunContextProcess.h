#pragma once

#include <rimoutils/SceneLoadingProcessor/Process.h>

#include <functional>
#include <string>
#include <utility>

namespace doorzone {

// Runs the first loaded scene context whose object is named `contextName`, then finishes. Without one it
// throws "[RunContextProcess] Cannot find context with name: <name>" and never finishes.
class RunContextProcess : public RimoUtils::SceneLoadingProcessor::Process {
  public:
    explicit RunContextProcess(std::string contextName) : _contextName(std::move(contextName)) {}

    void Do(std::function<void()> complete) override;

  private:
    std::string _contextName;
};

}  // namespace doorzone
