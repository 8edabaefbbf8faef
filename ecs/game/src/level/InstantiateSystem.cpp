#include <ecs/game/level/InstantiateSystem.h>

#include <ecs/game/level/PlayerConfigSettings.h>
#include <ecs/game/views/DoorView.h>
#include <ecs/game/views/MoneyView.h>
#include <ecs/game/views/PlayerView.h>
#include <ecs/game/views/RampView.h>
#include <ecs/game/views/ScooterFinishView.h>
#include <ecs/game/views/SpringboardView.h>
#include <ecs/game/views/xView.h>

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

template <class Event>
InteractableView::TriggerAction RaiseWith(Entity entity) {
    return [entity](GameObject& entering) {
        if (entity.IsAlive()) {
            entity.Get<Event>().goWith = Ref<GameObject>(entering);
        }
    };
}

bool Registered(const LinkableView& view) {
    return !view.Entity.IsNull() && view.Entity.IsAlive();
}

struct Interactables {
    std::vector<xView*> gates;
    std::vector<MoneyView*> money;
    std::vector<DoorView*> doors;

    void Take(engine::core::Behaviour* behaviour) {
        auto* view = dynamic_cast<InteractableView*>(behaviour);
        if (view == nullptr || Registered(*view)) {
            return;
        }
        if (auto* gate = dynamic_cast<xView*>(view)) {
            gates.push_back(gate);
        } else if (auto* pickUp = dynamic_cast<MoneyView*>(view)) {
            money.push_back(pickUp);
        } else if (auto* door = dynamic_cast<DoorView*>(view)) {
            doors.push_back(door);
        }
    }

    void TakeObject(GameObject& object) {
        for (const auto& behaviour : object.behaviours()) {
            Take(behaviour.get());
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
        link->Link(entity);
    }
    entity.Get<LinkComponent>().View = link;
    CreateInteractables(link, entity);
    if (entity.Has<PlayerComponent>()) {
        SetUpPlayer(link, entity);
    }
    // The first spawn of a walk also picks up what the scene held before (and what was switched on since);
    // later spawns of the walk only bring their own objects.
    const std::int64_t frame = engine::core::Time::frameCount();
    auto* behaviour = dynamic_cast<engine::core::Behaviour*>(link);
    if (frame != _lastSceneScanFrame || behaviour == nullptr) {
        _lastSceneScanFrame = frame;
        RegisterInteractables(nullptr);
    } else {
        RegisterInteractables(&behaviour->gameObject());
    }
}

void InstantiateSystem::CreateInteractables(ILinkable* link, Entity entity) {
    auto* view = dynamic_cast<InteractableView*>(link);
    if (view == nullptr) {
        return;
    }
    if (dynamic_cast<RampView*>(view) != nullptr) {
        view->SetTriggerAction(RaiseWith<RampEventComponent>(entity));
    } else if (dynamic_cast<SpringboardView*>(view) != nullptr) {
        view->SetTriggerAction(Raise<SpringboardEventComponent>(entity));
    } else if (dynamic_cast<ScooterFinishView*>(view) != nullptr) {
        view->SetTriggerAction(Raise<ScooterFinishEventComponent>(entity));
    }
}

void InstantiateSystem::SetUpPlayer(ILinkable* link, Entity entity) {
    auto* player = dynamic_cast<PlayerView*>(link);
    if (player == nullptr) {
        engine::core::Log().error("[InstantiateSystem] The player's template has no PlayerView");
        return;
    }
    if (player->bicycle != nullptr) {
        glm::vec3 position = player->bicycle->position();
        position.x = _playerConfigSettings->bicyclePosX;
        player->bicycle->SetPosition(position);
    }
    player->SetHitAction([entity](GameObject& hit) {
        if (entity.IsAlive()) {
            entity.Get<HitEventComponent>().goWith = Ref<GameObject>(hit);
        }
    });
}

void InstantiateSystem::RegisterInteractables(GameObject* root) {
    Interactables found;
    if (root == nullptr) {
        engine::core::detail::VisitObjects(false, [&found](GameObject& object) {
            found.TakeObject(object);
            return true;
        });
    } else {
        for (auto* view : root->GetComponentsInChildren<InteractableView>()) {
            found.Take(view);
        }
    }
    engine::ecs::World& world = GetWorld();
    auto create = [&world] {
        const Entity interactable = world.NewEntity();
        world.GetOrAdd<InteractableComponent>(interactable);
        return interactable;
    };
    for (xView* gate : found.gates) {
        const Entity interactable = create();
        world.GetOrAdd<FinishComponent>(interactable);
        gate->Link(interactable);
        world.GetOrAdd<LinkComponent>(interactable).View = gate;
        gate->SetTriggerAction(Raise<FinishEventComponent>(interactable));
    }
    for (MoneyView* pickUp : found.money) {
        const Entity interactable = create();
        world.GetOrAdd<MoneyComponent>(interactable);
        pickUp->Link(interactable);
        world.GetOrAdd<LinkComponent>(interactable).View = pickUp;
        pickUp->SetTriggerAction(RaiseWith<AddMoneyEventComponent>(interactable));
    }
    for (DoorView* door : found.doors) {
        const Entity interactable = create();
        door->Link(interactable);
        world.GetOrAdd<LinkComponent>(interactable).View = door;
        door->SetTriggerAction(Raise<CrushEventComponent>(interactable));
    }
}

}  // namespace doorzone
