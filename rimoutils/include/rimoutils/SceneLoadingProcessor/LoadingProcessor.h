#pragma once

#include <rimoutils/SceneLoadingProcessor/ILoadingProcessor.h>
#include <rimoutils/SceneLoadingProcessor/IProgressable.h>

#include <engine/core/Callbacks.h>

#include <cstdint>
#include <deque>
#include <memory>
#include <vector>

namespace engine::core {
class Engine;
}

namespace RimoUtils::SceneLoadingProcessor {

// A first-in-first-out chain of steps. Make it with std::make_shared: a running chain keeps itself alive
// through the completion handler it gives its current step, so it runs on after its creator forgets it.
// A chain still running when the engine it started on shuts down is dropped with its steps: nothing can
// finish them any more, and the step holding the handler that holds the chain would keep both forever.
class LoadingProcessor : public ILoadingProcessor, public std::enable_shared_from_this<LoadingProcessor> {
  public:
    // Appends `process`; one that is also IProgressable joins the progress list for good.
    LoadingProcessor& AddProcess(std::shared_ptr<IProcess> process) override;
    // Takes the first step out of the queue and starts it. Precondition: the queue is not empty.
    void DoProcess() override;
    // 0 without progress-reporting steps; otherwise the mean progress of every one ever added, finished or
    // not.
    float Progress() const override;

    // Steps still waiting to start.
    std::size_t PendingCount() const { return _processes.size(); }

  private:
    // The previous step finished: start the next one, or end the chain when none is left. A step that
    // reports completion twice is logged and ignored, so it cannot skip the step after it.
    void OnProcessComplete(std::uint64_t step);
    void WatchEngine();
    void StopWatchingEngine();
    void Abandon();

    std::deque<std::shared_ptr<IProcess>> _processes;
    std::vector<std::shared_ptr<IProgressable>> _progressables;
    // The running step, kept alive until it completes.
    std::shared_ptr<IProcess> _current;
    std::uint64_t _started = 0;
    engine::core::Engine* _engine = nullptr;
    engine::core::CallbackId _quitHook = 0;
};

}  // namespace RimoUtils::SceneLoadingProcessor
