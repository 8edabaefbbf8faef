#pragma once

#include <rimoutils/SceneLoadingProcessor/IProcess.h>

#include <memory>

namespace RimoUtils::SceneLoadingProcessor {

// Runs steps strictly one after another, each started from the previous one's completion.
class IProcessor {
  public:
    virtual ~IProcessor() = default;
    // Queues `process` after the others; returns this processor for chaining.
    virtual IProcessor& AddProcess(std::shared_ptr<IProcess> process) = 0;
    // Starts the first queued step. The queue must not be empty.
    virtual void DoProcess() = 0;
};

}  // namespace RimoUtils::SceneLoadingProcessor
