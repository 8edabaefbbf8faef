#pragma once

#include <rimoutils/SceneLoadingProcessor/IProcess.h>

#include <functional>

namespace RimoUtils::SceneLoadingProcessor {

// Base of every step.
class Process : public IProcess {
  public:
    void Do(std::function<void()> onComplete) override = 0;
};

}  // namespace RimoUtils::SceneLoadingProcessor
