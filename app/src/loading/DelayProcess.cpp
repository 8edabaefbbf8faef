/*
 * Completes a loading step after a set number of update frames, holding at most one pending timer.
 */
#include <app/loading/DelayProcess.h>

#include <engine/rx/Timers.h>

#include <utility>

namespace doorzone {

// The timer's callback captures this object, so a pending timer must not outlive it.
DelayProcess::~DelayProcess() {
    _disposable.Dispose();
}

void DelayProcess::Do(std::function<void()> onComplete) {
    // Starting again drops an unfinished wait, whose callback then never runs.
    _disposable.Dispose();
    _disposable = engine::rx::TimerFrame(_delay, engine::rx::FrameCountType::Update)
                      .Subscribe([this, onComplete = std::move(onComplete)](std::int64_t) {
                          // Disposing first: the callback may end the chain and so this step.
                          const auto callback = onComplete;
                          _disposable.Dispose();
                          if (callback) {
                              callback();
                          }
                      });
}

void DelayProcess::Dispose() {
    _disposable.Dispose();
}

}  // namespace doorzone
