/*
 * Completes on the next frame instead of within the call, and accepts an empty callback.
 */
#include <app/loading/OpenLoadingWindowProcess.h>

#include <engine/rx/Timers.h>

#include <utility>

namespace doorzone {

void OpenLoadingWindowProcess::Do(std::function<void()> complete) {
    engine::rx::NextFrame().Subscribe([complete = std::move(complete)](engine::rx::Unit) {
        if (complete) {
            complete();
        }
    });
}

}  // namespace doorzone
