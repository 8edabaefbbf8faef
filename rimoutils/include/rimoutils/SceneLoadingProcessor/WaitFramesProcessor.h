#pragma once

#include <rimoutils/SceneLoadingProcessor/Process.h>

#include <cstdint>
#include <functional>

namespace RimoUtils::SceneLoadingProcessor {

// Finishes after a number of frames, counted at the end of frames (1 = the end of the current frame).
class WaitFramesProcessor : public Process {
  public:
    explicit WaitFramesProcessor(std::int64_t frames) : _frames(frames) {}

    void Do(std::function<void()> onComplete) override;

  private:
    std::int64_t _frames;
};

}  // namespace RimoUtils::SceneLoadingProcessor
