/*
 * Fires the stored signal, then completes within the same call.
 */
#include <app/loading/SignalFireProcess.h>

namespace doorzone {

void SignalFireProcess::Do(std::function<void()> onComplete) {
    _signalToFire.FireOn(_signalBus);
    if (onComplete) {
        onComplete();
    }
}

}  // namespace doorzone
