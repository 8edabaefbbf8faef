/*
 * Builds the debug overlay and gives it callbacks instead of numbers, so each count is read at the
 * moment the callback runs.
 */
#include "HelpersInstaller.h"

#include <content/scenes/GameScenes.h>

#include <engine/di/DiContainer.h>
#include <engine/di/SceneContext.h>
#include <engine/ecs/World.h>
#include <engine/render/GlRenderer.h>

namespace doorzone {

HelpersInstaller::HelpersInstaller(engine::core::Engine& engine, bool showOverlay,
                                   const engine::render::GlRenderer* renderer)
    : overlay_(engine, {.visible = showOverlay}) {
    // The entities are the level's: only the game scene holds a world.
    overlay_.SetEntityCounter([]() -> std::optional<std::size_t> {
        auto* context = engine::di::SceneContext::Find(content::kGameContext);
        // A context that is absent or not yet running gives no value, which stays distinct from a
        // running world that holds zero entities.
        if (context == nullptr || !context->IsRunning()) {
            return std::nullopt;
        }
        return context->Container().Resolve<engine::ecs::World>().GetEntitiesCount();
    });
    // With a null renderer no draw-call counter is set. Otherwise the lambda keeps the raw
    // pointer, so the renderer must outlive the calls made through it.
    if (renderer != nullptr) {
        overlay_.SetDrawCallCounter([renderer] { return renderer->LastDrawCalls(); });
    }
}

}  // namespace doorzone
