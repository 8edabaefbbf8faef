/*
 * Runs the deferred work on the calling thread inside Join, at most once, since Join empties work_
 * first.
 */
#include <engine/core/ParallelWork.h>

namespace engine::core {

ParallelWork::ParallelWork(std::function<void()> work) : work_(std::move(work)) {}

ParallelWork::~ParallelWork() = default;

void ParallelWork::Join() {
    if (work_) {
        const std::function<void()> work = std::move(work_);
        work_ = nullptr;
        work();
    }
}

}  // namespace engine::core
