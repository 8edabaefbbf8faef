/*
 * Makes an already loaded scene the active one, as a loading step that finishes at once: the
 * callback runs before Do returns.
 */
#include <rimoutils/SceneLoadingProcessor/SetActiveSceneProcess.h>

#include <engine/core/Engine.h>
#include <engine/core/Log.h>

#include <utility>

namespace RimoUtils::SceneLoadingProcessor {

SetActiveSceneProcess::SetActiveSceneProcess(std::string name) : _name(std::move(name)) {}

void SetActiveSceneProcess::Do(std::function<void()> onComplete) {
    auto& scenes = engine::core::Engine::Current().scenes();
    engine::core::Scene* scene = scenes.GetSceneByName(_name);
    // Failure is only logged and the callback still runs, so a chain goes on to its next step.
    if (scene == nullptr || !scenes.SetActiveScene(*scene)) {
        engine::core::Log().error("[SetActiveSceneProcess] Scene '{}' is not loaded; the active scene stays",
                                  _name);
    }
    if (onComplete) {
        onComplete();
    }
}

}  // namespace RimoUtils::SceneLoadingProcessor
