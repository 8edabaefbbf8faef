/*
 * Unloads a scene and then the unused assets as one loading step; the callback runs only after
 * both operations have completed, one after the other.
 */
#include <rimoutils/SceneLoadingProcessor/UnloadProcess.h>

#include <engine/core/Engine.h>

#include <utility>

namespace RimoUtils::SceneLoadingProcessor {

UnloadProcess::UnloadProcess(std::string sceneName) : _sceneName(std::move(sceneName)) {}

// The lambdas capture this, so the step must live until the second operation completes;
// LoadingProcessor holds it in _current.
void UnloadProcess::Do(std::function<void()> complete) {
    _complete = std::move(complete);
    auto& scenes = engine::core::Engine::Current().scenes();
    // The operations hold these callbacks until they complete; a failed unload never calls them.
    scenes.UnloadSceneAsync(_sceneName)->AddCompleted([this, &scenes](engine::core::AsyncOperation&) {
        scenes.UnloadUnusedAssetsAsync()->AddCompleted([this](engine::core::AsyncOperation&) {
            auto finished = std::move(_complete);
            _complete = nullptr;
            if (finished) {
                finished();
            }
        });
    });
}

}  // namespace RimoUtils::SceneLoadingProcessor
