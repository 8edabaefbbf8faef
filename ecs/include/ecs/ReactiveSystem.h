#pragma once

#include <ecs/SystemKinds.h>

#include <engine/ecs/World.h>

namespace doorzone {

// Base of event-driven systems: each run handles every entity that carries the trigger when the run starts,
// in filter order, and then (DeleteEvent) removes the trigger from it.
//
// - Entities that gain the trigger during the walk are handled in the next run.
// - An exception from EntityFilter or Execute ends the walk and propagates; the failed entity and those not
//   yet walked keep their trigger and are handled again next run.
// - An entity destroyed by an earlier step of the same walk is skipped.
template <class T1, class T2 = void>
class ReactiveSystem;

namespace detail {

// One walk over a trigger's filter: each entity still alive is visited, then loses its trigger T when
// `deleteEvent` holds and it is still alive.
template <class T, class F, class Visit, class DeleteEvent>
void WalkTrigger(engine::ecs::World& world, F& filter, Visit&& visit, DeleteEvent&& deleteEvent) {
    for (const uint32_t i : filter) {
        const engine::ecs::Entity entity = filter.GetEntity(i);
        if (!world.IsAlive(entity)) {
            continue;
        }
        visit(entity);
        if (deleteEvent() && world.IsAlive(entity)) {
            world.Del<T>(entity);
        }
    }
}

}  // namespace detail

template <engine::ecs::Component T>
class ReactiveSystem<T, void> : public IEcsUpdateSystem {
  public:
    void Run() final {
        detail::WalkTrigger<T>(
            GetWorld(), ReactiveFilter(),
            [this](engine::ecs::Entity entity) {
                if (EntityFilter(entity)) {
                    Execute(entity);
                }
            },
            [this] { return DeleteEvent(); });
    }

  protected:
    // All entities that carry T; filled when the system group initialises.
    virtual engine::ecs::Filter<engine::ecs::Inc<T>>& ReactiveFilter() { return _reactiveFilter; }
    // A subclass may refuse an entity; its trigger is still removed.
    virtual bool EntityFilter(engine::ecs::Entity) { return true; }
    // Whether T is removed after handling.
    virtual bool DeleteEvent() const { return true; }
    virtual void Execute(engine::ecs::Entity entity) = 0;

  private:
    engine::ecs::Filter<engine::ecs::Inc<T>> _reactiveFilter{*this};
};

// Two triggers: the first filter is walked completely (added = true), then the second (added = false).
// DeleteEvent applies to both.
template <class T1, class T2>
class ReactiveSystem : public IEcsUpdateSystem {
    static_assert(engine::ecs::Component<T1> && engine::ecs::Component<T2>, "triggers must be components");

  public:
    void Run() final {
        Walk<T1>(ReactiveFilter(), true);
        Walk<T2>(ReactiveFilter2(), false);
    }

  protected:
    virtual engine::ecs::Filter<engine::ecs::Inc<T1>>& ReactiveFilter() { return _reactiveFilter; }
    virtual engine::ecs::Filter<engine::ecs::Inc<T2>>& ReactiveFilter2() { return _reactiveFilter2; }
    virtual bool EntityFilter(engine::ecs::Entity) { return true; }
    virtual bool DeleteEvent() const { return true; }
    virtual void Execute(engine::ecs::Entity entity, bool added) = 0;

  private:
    template <class T, class F>
    void Walk(F& filter, bool added) {
        detail::WalkTrigger<T>(
            GetWorld(), filter,
            [this, added](engine::ecs::Entity entity) {
                if (EntityFilter(entity)) {
                    Execute(entity, added);
                }
            },
            [this] { return DeleteEvent(); });
    }

    engine::ecs::Filter<engine::ecs::Inc<T1>> _reactiveFilter{*this};
    engine::ecs::Filter<engine::ecs::Inc<T2>> _reactiveFilter2{*this};
};

}  // namespace doorzone
