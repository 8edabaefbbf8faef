/*
 * Runs one asynchronous scene load as a step of a loading chain. Do stores the callback and starts
 * the load, the operation's completion event leads to OnCompleted, which hands control back, and
 * Progress can be polled meanwhile.
 */
#include <rimoutils/SceneLoadingProcessor/LoadingProcess.h>

#include <engine/core/Engine.h>

#include <utility>

namespace RimoUtils::SceneLoadingProcessor {

LoadingProcess::LoadingProcess(std::string sceneName, engine::core::LoadMode mode)
    : _sceneName(std::move(sceneName)), _mode(mode) {}

LoadingProcess::~LoadingProcess() {
    // The registered lambda captures this, so a step destroyed before completion must unregister
    // it.
    if (_operation && _handler != 0) {
        _operation->RemoveCompleted(_handler);
    }
}

void LoadingProcess::Do(std::function<void()> complete) {
    _complete = std::move(complete);
    _operation = engine::core::Engine::Current().scenes().LoadSceneAsync(_sceneName, _mode);
    _handler = _operation->AddCompleted([this](engine::core::AsyncOperation&) { OnCompleted(); });
}

void LoadingProcess::OnCompleted() {
    if (_handler != 0) {
        _operation->RemoveCompleted(_handler);
        _handler = 0;
    }
    // The callback may end the chain and with it this step: take it out first.
    auto complete = std::move(_complete);
    _complete = nullptr;
    if (complete) {
        complete();
    }
}

float LoadingProcess::Progress() const {
    // Before Do there is no operation yet, so the step counts as 0.
    return _operation ? _operation->progress() : 0.0f;
}

}  // namespace RimoUtils::SceneLoadingProcessor
