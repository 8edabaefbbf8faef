/*
 * Passes a stage change on to the linked views that implement IPause; other views are skipped.
 */
#include <ecs/game/systems/GamePauseSystem.h>

#include <ecs/game/systems/IPause.h>

namespace doorzone {

void GamePauseSystem::Execute(engine::ecs::Entity entity) {
    // A change to any stage other than Pause unpauses, so UnPause can reach views that were not
    // paused.
    const bool pause = GetWorld().GetOrAdd<ChangeStageComponent>(entity).Value == EGameStage::Pause;
    for (const uint32_t i : _links) {
        auto* view = dynamic_cast<IPause*>(_links.Get1(i).View);
        if (view == nullptr) {
            continue;
        }
        if (pause) {
            view->Pause();
        } else {
            view->UnPause();
        }
    }
}

}  // namespace doorzone
