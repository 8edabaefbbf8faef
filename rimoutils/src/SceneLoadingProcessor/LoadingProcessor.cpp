#include <rimoutils/SceneLoadingProcessor/LoadingProcessor.h>

#include <engine/core/Engine.h>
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
    WatchEngine();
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
    if (step != _started) {
        engine::core::Log().warn("[LoadingProcessor] A finished step reported completion again; ignored");
        return;
    }
    _current.reset();
    if (_processes.empty()) {
        StopWatchingEngine();
        return;
    }
    DoProcess();
}

void LoadingProcessor::WatchEngine() {
    if (_engine != nullptr) {
        return;
    }
    _engine = engine::core::Engine::TryCurrent();
    if (_engine != nullptr) {
        _quitHook = _engine->onQuit.Add([weak = weak_from_this()] {
            if (auto processor = weak.lock()) {
                processor->Abandon();
            }
        });
    }
}

void LoadingProcessor::StopWatchingEngine() {
    if (_engine != nullptr) {
        _engine->onQuit.Remove(_quitHook);
        _engine = nullptr;
    }
}

void LoadingProcessor::Abandon() {
    // Dropping the running step drops its handler, which may be the last hold on this processor.
    const auto keep = shared_from_this();
    _engine = nullptr;
    _processes.clear();
    // A late completion of the dropped step is then ignored.
    ++_started;
    _current.reset();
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
