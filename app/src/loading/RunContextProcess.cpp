/*
 * Runs a scene context found by name and completes at once. The scene holding it must be loaded by
 * then, or the step throws.
 */
#include <app/loading/RunContextProcess.h>

#include <engine/di/SceneContext.h>

#include <stdexcept>

namespace doorzone {

void RunContextProcess::Do(std::function<void()> complete) {
    engine::di::SceneContext* context = engine::di::SceneContext::Find(_contextName);
    if (context == nullptr) {
        throw std::runtime_error("[RunContextProcess] Cannot find context with name: " + _contextName);
    }
    context->Run();
    if (complete) {
        complete();
    }
}

}  // namespace doorzone
