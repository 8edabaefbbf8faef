/*
 * Runs queued steps one after another and averages their progress. DoProcess starts the front
 * step, whose completion callback reaches OnProcessComplete, which starts the next until the queue
 * is empty. The processor must be owned by a shared_ptr, because DoProcess calls shared_from_this.
 */
#include <rimoutils/SceneLoadingProcessor/LoadingProcessor.h>

#include <engine/core/Log.h>

#include <cassert>
#include <utility>

namespace RimoUtils::SceneLoadingProcessor {

LoadingProcessor& LoadingProcessor::AddProcess(std::shared_ptr<IProcess> process) {
    // Steps without progress stay out of the average. Finished steps are not removed from this
    // list, so they keep counting.
    if (auto progressable = std::dynamic_pointer_cast<IProgressable>(process)) {
        _progressables.push_back(std::move(progressable));
    }
    _processes.push_back(std::move(process));
    return *this;
}

void LoadingProcessor::DoProcess() {
    assert(!_processes.empty() && "DoProcess needs a queued step");
    if (_processes.empty()) {
        return;
    }
    _current = std::move(_processes.front());
    _processes.pop_front();
    const std::uint64_t step = ++_started;
    // Holding the processor here keeps the chain alive while its step runs; completion drops the hold.
    auto self = shared_from_this();
    // Copied first: the step may finish (and so replace _current) inside Do.
    const std::shared_ptr<IProcess> current = _current;
    current->Do([self = std::move(self), step]() mutable {
        auto processor = std::move(self);
        if (processor) {
            processor->OnProcessComplete(step);
        } else {
            engine::core::Log().warn("[LoadingProcessor] A step reported completion twice; ignored");
        }
    });
}

void LoadingProcessor::OnProcessComplete(std::uint64_t step) {
    // A repeat through the same function object finds its pointer already moved out, but a copy
    // made earlier still holds one, hence the number. If step 1 reports again after step 2 has
    // begun, 1 differs from 2 and the call is dropped.
    if (step != _started) {
        engine::core::Log().warn("[LoadingProcessor] A finished step reported completion again; ignored");
        return;
    }
    _current.reset();
    if (_processes.empty()) {
        return;
    }
    DoProcess();
}

float LoadingProcessor::Progress() const {
    if (_progressables.empty()) {
        return 0.0f;
    }
    float sum = 0.0f;
    for (const auto& progressable : _progressables) {
        sum += progressable->Progress();
    }
    // Every step weighs the same: two steps at 1.0 and 0.5 give 0.75.
    return sum / static_cast<float>(_progressables.size());
}

}  // namespace RimoUtils::SceneLoadingProcessor
