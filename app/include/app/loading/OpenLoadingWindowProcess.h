#pragma once

#include <rimoutils/SceneLoadingProcessor/Process.h>

#include <engine/di/SignalBus.h>

#include <functional>

namespace doorzone {

// Finishes on the next frame. Kept for chains that show a loading window; the game's chain does not.
class OpenLoadingWindowProcess : public RimoUtils::SceneLoadingProcessor::Process {
  public:
    explicit OpenLoadingWindowProcess(engine::di::SignalBus& signalBus) : _signalBus(signalBus) {}

    void Do(std::function<void()> complete) override;

  private:
    [[maybe_unused]] engine::di::SignalBus& _signalBus;
};

}  // namespace doorzone
