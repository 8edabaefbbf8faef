/*
 * Reads and requests the level's game stage, finds entities by uid and registers the one-frame
 * event components. A stage change is only a request: SetStage writes a ChangeStageComponent on
 * the entity whose GameStageComponent GetStage reads, so SetStage alone does not alter what
 * GetStage returns.
 */
#include <ecs/EcsExtensions.h>

#include <stdexcept>

namespace doorzone {

// A missing stage entity reads as Pause here, whereas SetStage throws.
EGameStage EcsExtensions::GetStage(engine::ecs::World& world) {
    const engine::ecs::Entity stage = GetGameStage(world);
    return stage.IsNull() ? EGameStage::Pause : world.GetOrAdd<GameStageComponent>(stage).Value;
}

void EcsExtensions::SetStage(engine::ecs::World& world, EGameStage value) {
    const engine::ecs::Entity stage = GetGameStage(world);
    if (stage.IsNull()) {
        throw std::logic_error("[EcsExtensions] Can't set the stage: the level has no game-stage entity");
    }
    world.GetOrAdd<ChangeStageComponent>(stage).Value = value;
}

// Linear scan over the entities that have a uid; the first match wins.
engine::ecs::Entity EcsExtensions::GetEntityWithUid(engine::ecs::World& world, RimoUtils::Uid uid) {
    auto filter = world.GetFilter<engine::ecs::Inc<UIdComponent>>();
    for (const uint32_t i : filter) {
        if (filter.Get1(i).Value == uid) {
            return filter.GetEntity(i);
        }
    }
    return engine::ecs::kNullEntity;
}

void EcsExtensions::DeclareOneFrameEvents(engine::ecs::SystemGroup& systems) {
    systems.OneFrame<TimerTickEventComponent>()
        .OneFrame<PointerUpComponent>()
        .OneFrame<PointerDragComponent>()
        .OneFrame<PointerDownComponent>()
        .OneFrame<SwipeComponent>();
}

}  // namespace doorzone
