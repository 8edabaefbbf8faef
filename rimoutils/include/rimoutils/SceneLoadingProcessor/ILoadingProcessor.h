#pragma once

#include <rimoutils/SceneLoadingProcessor/IProcessor.h>

namespace RimoUtils::SceneLoadingProcessor {

// A processor that reports the progress of its progress-reporting steps.
class ILoadingProcessor : public IProcessor {
  public:
    virtual float Progress() const = 0;
};

}  // namespace RimoUtils::SceneLoadingProcessor
