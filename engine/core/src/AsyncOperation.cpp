/*
 * Settles an operation once, as completed or failed; whichever call comes first wins and later
 * ones do nothing.
 */
#include <engine/core/AsyncOperation.h>

namespace engine::core {

CallbackId AsyncOperation::AddCompleted(std::function<void(AsyncOperation&)> fn) {
    if (done_ && !failed()) {
        try {
            fn(*this);
        } catch (const std::exception& e) {
            Log().error("[AsyncOperation] completed callback failed: {}", e.what());
        }
        // The callback has already run, so there is no registration to hand out an id for.
        return 0;
    }
    return completed_.Add(std::move(fn));
}

void AsyncOperation::Complete() {
    if (done_) {
        return;
    }
    progress_ = 1.0f;
    // Set before the callbacks run, so one that calls AddCompleted again has its function run at
    // once.
    done_ = true;
    completed_.Invoke(*this);
    completed_.Clear();
}

void AsyncOperation::Fail(std::string error) {
    if (done_) {
        return;
    }
    error_ = error.empty() ? std::string("failed") : std::move(error);
    done_ = true;
    completed_.Clear();
}

}  // namespace engine::core
