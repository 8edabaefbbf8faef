/*
 * Turns an entity into a scene object and wires the object's triggers back to the entity as event
 * components. Execute spawns and links the view, sets the trigger action its type calls for,
 * prepares the player, then registers gates, pick-ups and doors found in the scene. Those have no
 * entity beforehand, so each gets a new one here. A view counts as registered while its entity is
 * alive, which keeps repeated scans from giving it a second entity.
 */
#include <ecs/game/level/InstantiateSystem.h>

#include <ecs/game/level/PlayerConfigSettings.h>
#include <ecs/game/views/DoorView.h>
#include <ecs/game/views/MoneyView.h>
#include <ecs/game/views/PlayerView.h>
#include <ecs/game/views/RampView.h>
#include <ecs/game/views/ScooterFinishView.h>
#include <ecs/game/views/SpringboardView.h>
#include <ecs/game/views/xView.h>

#include <engine/core/BehaviourCast.h>
#include <engine/core/GameObject.h>
#include <engine/core/Log.h>
#include <engine/core/Time.h>
#include <engine/di/DiContainer.h>

#include <vector>

namespace doorzone {

namespace {

using engine::core::GameObject;
using engine::core::Ref;
using engine::ecs::Entity;

// Trigger actions hold the entity alone: the world may be gone before the scene's objects are.
template <class Event>
InteractableView::TriggerAction Raise(Entity entity) {
    return [entity](GameObject&) {
        if (entity.IsAlive()) {
            entity.Get<Event>();
        }
    };
}

// Also keeps the object that entered. If the event is still on the entity when another object
// enters, the newer one replaces it.
template <class Event>
InteractableView::TriggerAction RaiseWith(Entity entity) {
    return [entity](GameObject& entering) {
        if (entity.IsAlive()) {
            entity.Get<Event>().goWith = Ref<GameObject>(entering);
        }
    };
}

// A view whose entity has died counts as unregistered, so the next scan that meets it gives it a
// new entity.
bool Registered(const LinkableView& view) {
    return !view.Entity.IsNull() && view.Entity.IsAlive();
}

// The gates, pick-ups and doors not registered yet, each kind in scene order.
struct Interactables {
    std::vector<xView*> gates;
    std::vector<MoneyView*> money;
    std::vector<DoorView*> doors;

    template <class View>
    static void Add(std::vector<View*>& into, View* view) {
        if (!Registered(*view)) {
            into.push_back(view);
        }
    }

    void TakeObject(const GameObject& object) {
        // One behaviour lands in one list at most, but an object with several matching behaviours
        // can add to several.
        for (const auto& owned : object.behaviours()) {
            engine::core::Behaviour* behaviour = owned.get();
            if (auto* gate = engine::core::BehaviourCast<xView>(behaviour)) {
                Add(gates, gate);
            } else if (auto* pickUp = engine::core::BehaviourCast<MoneyView>(behaviour)) {
                Add(money, pickUp);
            } else if (auto* door = engine::core::BehaviourCast<DoorView>(behaviour)) {
                Add(doors, door);
            }
        }
    }

    // Depth-first, parent first, skipping what is inactive in hierarchy.
    void TakeTree(const GameObject& object) {
        if (!object.activeInHierarchy()) {
            return;
        }
        TakeObject(object);
        const engine::core::Transform& transform = object.transform();
        for (std::size_t i = 0; i < transform.childCount(); ++i) {
            TakeTree(transform.GetChild(i).gameObject());
        }
    }
};

}  // namespace

void InstantiateSystem::Inject(engine::di::Injector& in) {
    in(_spawnService);
    in(_playerConfigSettings);
}

void InstantiateSystem::Execute(Entity entity) {
    ILinkable* link = _spawnService->Spawn(entity);
    if (link != nullptr) {
        // Linking must come before the scan below: a spawned gate, pick-up or door would otherwise
        // look unregistered and be linked to another entity.
        link->Link(entity);
    }
    // Stored even when null, so readers of LinkComponent have to check View.
    entity.Get<LinkComponent>().View = link;
    // ILinkable is not itself a Behaviour, so this casts across to the object's other base and
    // gives null when there is none.
    auto* behaviour = dynamic_cast<engine::core::Behaviour*>(link);
    CreateInteractables(behaviour, entity);
    if (entity.Has<PlayerComponent>()) {
        SetUpPlayer(link, entity);
    }
    // The first spawn of a walk also picks up what the scene held before (and what was switched on since);
    // later spawns of the walk only bring their own objects.
    const std::int64_t frame = engine::core::Time::frameCount();
    // Without a behaviour there is no object to start from, so the whole scene is scanned even if
    // that was already done this frame.
    if (frame != _lastSceneScanFrame || behaviour == nullptr) {
        _lastSceneScanFrame = frame;
        RegisterInteractables(nullptr);
    } else {
        RegisterInteractables(&behaviour->gameObject());
    }
}

// The ramp event also carries the object that entered; the other two only mark that something did.
// Views of other types get no trigger action here.
void InstantiateSystem::CreateInteractables(engine::core::Behaviour* view, Entity entity) {
    using engine::core::BehaviourCast;
    if (auto* ramp = BehaviourCast<RampView>(view)) {
        ramp->SetTriggerAction(RaiseWith<RampEventComponent>(entity));
    } else if (auto* springboard = BehaviourCast<SpringboardView>(view)) {
        springboard->SetTriggerAction(Raise<SpringboardEventComponent>(entity));
    } else if (auto* finish = BehaviourCast<ScooterFinishView>(view)) {
        finish->SetTriggerAction(Raise<ScooterFinishEventComponent>(entity));
    }
}

void InstantiateSystem::SetUpPlayer(ILinkable* link, Entity entity) {
    auto* player = dynamic_cast<PlayerView*>(link);
    if (player == nullptr) {
        // The entity keeps its link, but its hits will raise no event.
        engine::core::Log().error("[InstantiateSystem] The player's template has no PlayerView");
        return;
    }
    if (player->bicycle != nullptr) {
        glm::vec3 position = player->bicycle->position();
        // Only x comes from the settings; y and z stay as the template placed them.
        position.x = _playerConfigSettings->bicyclePosX;
        player->bicycle->SetPosition(position);
    }
    player->SetHitAction([entity](GameObject& hit) {
        if (entity.IsAlive()) {
            entity.Get<HitEventComponent>().goWith = Ref<GameObject>(hit);
        }
    });
}

// A null root means the whole scene. Views are collected first and linked afterwards, so entities
// are created and actions set only once the walk is over.
void InstantiateSystem::RegisterInteractables(GameObject* root) {
    Interactables found;
    if (root == nullptr) {
        engine::core::detail::VisitObjects(false, [&found](GameObject& object) {
            found.TakeObject(object);
            return true;
        });
    } else {
        found.TakeTree(*root);
    }
    engine::ecs::World& world = GetWorld();
    auto create = [&world] {
        const Entity interactable = world.NewEntity();
        world.GetOrAdd<InteractableComponent>(interactable);
        return interactable;
    };
    // Entities are made for gates first, then pick-ups, then doors, whatever their mixed order in
    // the scene.
    for (xView* gate : found.gates) {
        const Entity interactable = create();
        world.GetOrAdd<FinishComponent>(interactable);
        gate->Link(interactable);
        world.GetOrAdd<LinkComponent>(interactable).View = gate;
        gate->SetTriggerAction(Raise<FinishEventComponent>(interactable));
    }
    for (MoneyView* pickUp : found.money) {
        const Entity interactable = create();
        // AddMoneySystem reads the pick-up's worth from this component.
        world.GetOrAdd<MoneyComponent>(interactable);
        pickUp->Link(interactable);
        world.GetOrAdd<LinkComponent>(interactable).View = pickUp;
        pickUp->SetTriggerAction(RaiseWith<AddMoneyEventComponent>(interactable));
    }
    // Doors get no component for their kind; beyond the shared ones, only the crush event tells
    // them apart.
    for (DoorView* door : found.doors) {
        const Entity interactable = create();
        door->Link(interactable);
        world.GetOrAdd<LinkComponent>(interactable).View = door;
        door->SetTriggerAction(Raise<CrushEventComponent>(interactable));
    }
}

}  // namespace doorzone
