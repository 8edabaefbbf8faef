/*
 * Delays a loading chain by _frames frames, counted at end of frame, by handing the callback to
 * the main frame scheduler.
 */
#include <rimoutils/SceneLoadingProcessor/WaitFramesProcessor.h>

#include <engine/rx/FrameScheduler.h>

#include <utility>

namespace RimoUtils::SceneLoadingProcessor {

void WaitFramesProcessor::Do(std::function<void()> onComplete) {
    // The lambda owns the callback and does not capture this, so a pending wait does not need the
    // step itself.
    engine::rx::FrameScheduler::Main().ScheduleFrames(_frames, engine::rx::FrameCountType::EndOfFrame,
                                                      [onComplete = std::move(onComplete)] {
                                                          if (onComplete) {
                                                              onComplete();
                                                          }
                                                      });
}

}  // namespace RimoUtils::SceneLoadingProcessor
