#pragma once

#include <rimoutils/SceneLoadingProcessor/Process.h>

#include <engine/di/SignalBus.h>

#include <functional>
#include <utility>

namespace doorzone {

// Fires a signal record (without identifier) and finishes at once.
class SignalFireProcess : public RimoUtils::SceneLoadingProcessor::Process {
  public:
    SignalFireProcess(engine::di::SignalBus& signalBus, engine::di::AnySignal signalToFire)
        : _signalBus(signalBus), _signalToFire(std::move(signalToFire)) {}

    void Do(std::function<void()> onComplete) override;

  private:
    engine::di::SignalBus& _signalBus;
    engine::di::AnySignal _signalToFire;
};

}  // namespace doorzone
