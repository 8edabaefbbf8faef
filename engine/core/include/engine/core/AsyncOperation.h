#pragma once

#include <engine/core/Callbacks.h>

#include <functional>
#include <string>

namespace engine::core {

// Progress of an engine operation that finishes in a later frame (scene load/unload, asset release).
class AsyncOperation {
  public:
    // 0 to 1; 1 once done.
    float progress() const { return progress_; }
    bool isDone() const { return done_; }
    // A failed operation is done at once, never reports completion, and holds the logged reason.
    bool failed() const { return !error_.empty(); }
    const std::string& error() const { return error_; }

    // Runs `fn` on completion (on the main thread, in the Routines stage); at once when already completed
    // successfully (then the id is 0), never for a failed operation.
    CallbackId AddCompleted(std::function<void(AsyncOperation&)> fn);
    bool RemoveCompleted(CallbackId id) { return completed_.Remove(id); }

    // For operation owners.
    void SetProgress(float progress) { progress_ = progress; }
    void Complete();
    void Fail(std::string error);

  private:
    float progress_ = 0.0f;
    bool done_ = false;
    std::string error_;
    Callbacks<AsyncOperation&> completed_{"AsyncOperation.completed"};
};

}  // namespace engine::core
