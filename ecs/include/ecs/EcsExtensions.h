#pragma once

#include <ecs/Components.h>

#include <engine/ecs/SystemGroup.h>
#include <engine/ecs/World.h>

namespace doorzone {

// Lookups and stage requests on a world.
class EcsExtensions {
  public:
    // The first entity of the world's filter of T, or the null entity.
    template <engine::ecs::Component T>
    static engine::ecs::Entity GetEntity(engine::ecs::World& world) {
        const auto filter = world.GetFilter<engine::ecs::Inc<T>>();
        return filter.IsEmpty() ? engine::ecs::kNullEntity : filter.GetEntity(0);
    }

    // The game-stage entity, or the null entity before the level created it.
    static engine::ecs::Entity GetGameStage(engine::ecs::World& world) {
        return GetEntity<GameStageComponent>(world);
    }

    // The stage the level is in; Pause while no game-stage entity exists.
    static EGameStage GetStage(engine::ecs::World& world);

    // Requests a stage change, applied by GameStageSystem in the next run. Throws std::logic_error when the
    // level has no game-stage entity.
    static void SetStage(engine::ecs::World& world, EGameStage value);

    // The first entity whose uid equals uid, or the null entity.
    static engine::ecs::Entity GetEntityWithUid(engine::ecs::World& world, RimoUtils::Uid uid);

    // Appends the removers of the one-frame components: the timer tick, then the input components.
    static void DeclareOneFrameEvents(engine::ecs::SystemGroup& systems);
};

}  // namespace doorzone
