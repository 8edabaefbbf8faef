#pragma once

#include <functional>

namespace RimoUtils::SceneLoadingProcessor {

// One asynchronous step of a chain.
class IProcess {
  public:
    virtual ~IProcess() = default;
    // Starts the step; `complete` must be called once, when the step is finished (in this call or later).
    virtual void Do(std::function<void()> complete) = 0;
};

}  // namespace RimoUtils::SceneLoadingProcessor
