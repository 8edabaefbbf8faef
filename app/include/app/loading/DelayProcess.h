#pragma once

#include <rimoutils/SceneLoadingProcessor/Process.h>

#include <engine/rx/Disposable.h>

#include <cstdint>
#include <functional>

namespace doorzone {

// Finishes after `delayFrames` frames counted on the engine's per-frame tick. Dispose cancels a pending
// delay: the step then never finishes.
class DelayProcess : public RimoUtils::SceneLoadingProcessor::Process {
  public:
    explicit DelayProcess(std::int64_t delayFrames) : _delay(delayFrames) {}
    ~DelayProcess() override;

    void Do(std::function<void()> onComplete) override;
    void Dispose();

  private:
    std::int64_t _delay;
    engine::rx::Disposable _disposable = engine::rx::Disposable::Empty();
};

}  // namespace doorzone
