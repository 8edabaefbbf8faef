/*
 * Runs one function on its own thread from construction on, keeping an exception it throws until
 * Join hands it to the caller; destruction waits but rethrows nothing.
 */
#include <engine/core/ParallelWork.h>

namespace engine::core {

ParallelWork::ParallelWork(std::function<void()> work)
    : work_(std::move(work)), thread_([this] {
          try {
              work_();
          } catch (...) {
              failure_ = std::current_exception();
          }
      }) {}

ParallelWork::~ParallelWork() {
    if (thread_.joinable()) {
        thread_.join();
    }
}

void ParallelWork::Join() {
    if (thread_.joinable()) {
        thread_.join();
    }
    if (failure_) {
        std::rethrow_exception(failure_);
    }
}

}  // namespace engine::core
