/*
 * Helpers for input modules: hover tracking, the main direction of a move vector and the pick of a
 * raycast hit. Hover state lives in the event data, where pointerEnter is the object under the
 * pointer and hovered lists the objects that were sent an enter. A hover change sends exits from
 * the old object upwards, then enters from the new one upwards, both stopping at their nearest
 * common ancestor.
 */
#include <engine/ui/BaseInputModule.h>

#include <algorithm>
#include <cmath>

#include <engine/core/GameObject.h>
#include <engine/ui/EventHandlers.h>
#include <engine/ui/EventSystem.h>
#include <engine/ui/ExecuteEvents.h>

namespace engine::ui {

namespace {

// Counts the ancestors; null and a root object both give 0.
int HierarchyDepth(const core::GameObject* object) {
    int depth = 0;
    for (const core::Transform* t = object != nullptr ? object->transform().parent() : nullptr; t != nullptr;
         t = t->parent()) {
        ++depth;
    }
    return depth;
}

}  // namespace

bool BaseInputModule::IsPointerOverGameObject(int) const {
    return false;
}

// Looks on its own object only, so the module and its event system must sit together.
EventSystem* BaseInputModule::eventSystem() const {
    return GetComponent<EventSystem>();
}

core::GameObject* BaseInputModule::FindCommonRoot(core::GameObject* a, core::GameObject* b) {
    if (a == nullptr || b == nullptr) {
        return nullptr;
    }
    for (core::Transform* ta = &a->transform(); ta != nullptr; ta = ta->parent()) {
        if (b->transform().IsChildOf(*ta)) {
            return &ta->gameObject();
        }
    }
    return nullptr;
}

void BaseInputModule::HandlePointerExitAndEnter(PointerEventData& eventData, core::GameObject* newEnter) {
    core::GameObject* oldEnter = eventData.pointerEnter.Get();
    if (newEnter == nullptr || oldEnter == nullptr) {
        // Leaving everything (or coming from nowhere): exit whatever is still hovered.
        std::vector<core::Ref<core::GameObject>> hovered = eventData.hovered;
        // Children must hear the exit before their parents, so the deepest go first. The loop runs
        // over a copy, as a handler may change the event data's list.
        std::stable_sort(hovered.begin(), hovered.end(), [](const auto& a, const auto& b) {
            return HierarchyDepth(a.Get()) > HierarchyDepth(b.Get());
        });
        for (const auto& ref : hovered) {
            ExecuteEvents::Execute<IPointerExitHandler>(
                ref.Get(), [&](IPointerExitHandler& h) { h.OnPointerExit(eventData); });
        }
        eventData.hovered.clear();
        if (newEnter == nullptr) {
            eventData.pointerEnter.Reset();
            return;
        }
    }
    if (oldEnter == newEnter) {
        return;
    }
    // Moving from Panel/A/Icon to Panel/B gives Panel as the common root: Icon and A exit, B
    // enters and Panel hears nothing. With no old object the root is null, and the enter walk runs
    // to the top of the tree.
    core::GameObject* commonRoot = FindCommonRoot(oldEnter, newEnter);
    if (oldEnter != nullptr) {
        for (core::Transform* t = &oldEnter->transform(); t != nullptr; t = t->parent()) {
            core::GameObject* object = &t->gameObject();
            if (object == commonRoot) {
                break;
            }
            ExecuteEvents::Execute<IPointerExitHandler>(
                object, [&](IPointerExitHandler& h) { h.OnPointerExit(eventData); });
            // Also drops entries whose object has been destroyed.
            std::erase_if(eventData.hovered,
                          [object](const auto& ref) { return ref.Get() == object || !ref; });
        }
    }
    // Set before the enter handlers run, so they read the new object from the event data.
    eventData.pointerEnter = newEnter;
    std::vector<core::GameObject*> entering;
    for (core::Transform* t = &newEnter->transform(); t != nullptr; t = t->parent()) {
        if (&t->gameObject() == commonRoot) {
            break;
        }
        entering.push_back(&t->gameObject());
    }
    for (core::GameObject* object : entering) {
        ExecuteEvents::Execute<IPointerEnterHandler>(
            object, [&](IPointerEnterHandler& h) { h.OnPointerEnter(eventData); });
        eventData.hovered.emplace_back(object);
    }
}

// Compares squared lengths: (0.5, -0.7) with a dead zone of 0.6 passes as 0.74 against 0.36, and
// the larger vertical part gives Down. Equal parts count as vertical.
MoveDirection BaseInputModule::DetermineMoveDirection(glm::vec2 move, float deadZone) {
    if (move.x * move.x + move.y * move.y < deadZone * deadZone) {
        return MoveDirection::None;
    }
    if (std::abs(move.x) > std::abs(move.y)) {
        return move.x > 0.0f ? MoveDirection::Right : MoveDirection::Left;
    }
    return move.y > 0.0f ? MoveDirection::Up : MoveDirection::Down;
}

// Takes the first valid entry, so the results must already be in the order that
// EventSystem::RaycastAll leaves them.
RaycastResult BaseInputModule::FindFirstRaycast(const std::vector<RaycastResult>& results) {
    for (const RaycastResult& result : results) {
        if (result.isValid()) {
            return result;
        }
    }
    return RaycastResult{};
}

}  // namespace engine::ui
