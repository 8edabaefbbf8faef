#pragma once

#include <ecs/Components.h>
#include <ecs/ILinkable.h>
#include <ecs/ReactiveSystem.h>
#include <ecs/game/level/ISpawnService.h>

#include <engine/di/Injection.h>
#include <engine/ecs/Entity.h>

#include <cstdint>

namespace engine::core {
class Behaviour;
class GameObject;
}  // namespace engine::core

namespace doorzone {

class PlayerConfigSettings;

// Creates the scene object of every entity that announced its template, in marker order, links the two
// and wires the object's triggers to event components:
// - ramp, springboard and scooter finish raise their events on the spawned entity;
// - the player's bicycle is set to its side and its hit detector raises HitEventComponent;
// - every active gate, money pick-up and door gets one interactable entity of its own, the first time a walk
//   sees it (not again after later spawns: the views' entities and triggers stay with that one entity).
// An exception (unknown template, entity without a template) ends the walk; the remaining markers stay for
// the next frame.
class InstantiateSystem : public ReactiveSystem<EventAddComponent<PrefabComponent>> {
  public:
    void Inject(engine::di::Injector& in);

  protected:
    void Execute(engine::ecs::Entity entity) override;

  private:
    void CreateInteractables(engine::core::Behaviour* view, engine::ecs::Entity entity);
    void SetUpPlayer(ILinkable* link, engine::ecs::Entity entity);
    // Registers the active, not yet registered gates, pick-ups and doors under `root` (the whole scene when
    // null): gates first, then pick-ups, then doors.
    void RegisterInteractables(engine::core::GameObject* root);

    ISpawnService<engine::ecs::Entity, ILinkable>* _spawnService = nullptr;
    PlayerConfigSettings* _playerConfigSettings = nullptr;
    std::int64_t _lastSceneScanFrame = -1;
};

}  // namespace doorzone
