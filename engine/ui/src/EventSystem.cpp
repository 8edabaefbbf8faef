/*
 * Keeps the enabled event systems, tracks the selected object, gathers raycast hits and runs the
 * input module. The system enabled last is the current one, and disabling it hands the role back
 * to the one enabled before it. Unless input is ignored, Process passes control to the first
 * enabled module on the same object.
 */
#include <engine/ui/EventSystem.h>

#include <algorithm>

#include <engine/core/GameObject.h>
#include <engine/core/Log.h>
#include <engine/ui/BaseInputModule.h>
#include <engine/ui/BaseRaycaster.h>
#include <engine/ui/EventHandlers.h>
#include <engine/ui/ExecuteEvents.h>
#include <engine/ui/StandaloneInputModule.h>
#include <engine/ui/UiSystem.h>

namespace engine::ui {

namespace {

std::vector<EventSystem*>& Systems() {
    static std::vector<EventSystem*> systems;
    return systems;
}

}  // namespace

EventSystem* EventSystem::current() {
    return Systems().empty() ? nullptr : Systems().back();
}

void EventSystem::OnEnable() {
    Systems().push_back(this);
    UiSystem::EnsureInstalled();
}

void EventSystem::OnDisable() {
    std::erase(Systems(), this);
    if (BaseInputModule* module = currentInputModule()) {
        module->ClearPointers();
    }
}

void EventSystem::SetSelectedGameObject(core::GameObject* selected, BaseEventData* eventData) {
    // A handler that selects something from within OnSelect or OnDeselect would interleave two
    // changes, so such a call is logged and dropped.
    if (selecting_) {
        core::Log().error("[EventSystem] Attempting to select '{}' while already selecting an object.",
                          selected != nullptr ? selected->name() : std::string("nothing"));
        return;
    }
    if (selected == selected_.Get()) {
        return;
    }
    selecting_ = true;
    BaseEventData ownData(this);
    BaseEventData& data = eventData != nullptr ? *eventData : ownData;
    ExecuteEvents::Execute<IDeselectHandler>(selected_.Get(),
                                             [&](IDeselectHandler& h) { h.OnDeselect(data); });
    // Changed between the two events: OnDeselect handlers still read the old object as selected,
    // OnSelect handlers the new one.
    selected_ = selected;
    ExecuteEvents::Execute<ISelectHandler>(selected, [&](ISelectHandler& h) { h.OnSelect(data); });
    selecting_ = false;
}

void EventSystem::SetIgnoreInput(bool ignore) {
    if (ignore == ignoreInput_) {
        return;
    }
    ignoreInput_ = ignore;
    if (ignore) {
        // Process no longer reaches the module while input is ignored, so its pointers are cleared
        // now.
        if (BaseInputModule* module = currentInputModule()) {
            module->ClearPointers();
        }
    }
}

void EventSystem::RaycastAll(const PointerEventData& eventData, std::vector<RaycastResult>& results) {
    results.clear();
    // A copy, so that a raycaster enabled or disabled during the loop does not upset the
    // iteration.
    const std::vector<BaseRaycaster*> raycasters = BaseRaycaster::AllRaycasters();
    for (BaseRaycaster* raycaster : raycasters) {
        if (raycaster->isActiveAndEnabled()) {
            raycaster->Raycast(eventData, results);
        }
    }
    // Sorts by higher raycaster priority, then greater depth, then shorter distance, then lower
    // index. A hit at depth 3 beats one at depth 7 when its raycaster has priority 2 against 1.
    // Hits of the same raycaster go straight to depth.
    std::stable_sort(results.begin(), results.end(), [](const RaycastResult& a, const RaycastResult& b) {
        const BaseRaycaster* ma = a.module.Get();
        const BaseRaycaster* mb = b.module.Get();
        if (ma != mb && ma != nullptr && mb != nullptr &&
            ma->sortOrderPriority() != mb->sortOrderPriority()) {
            return ma->sortOrderPriority() > mb->sortOrderPriority();
        }
        if (a.depth != b.depth) {
            return a.depth > b.depth;
        }
        if (a.distance != b.distance) {
            return a.distance < b.distance;
        }
        return a.index < b.index;
    });
}

bool EventSystem::IsPointerOverGameObject(int pointerId) const {
    const BaseInputModule* module = currentInputModule();
    return module != nullptr && module->IsPointerOverGameObject(pointerId);
}

BaseInputModule* EventSystem::currentInputModule() const {
    for (BaseInputModule* module : GetComponents<BaseInputModule>()) {
        if (module->isActiveAndEnabled()) {
            return module;
        }
    }
    return nullptr;
}

void EventSystem::Process() {
    if (ignoreInput_) {
        return;
    }
    BaseInputModule* module = currentInputModule();
    if (module == nullptr) {
        // A module that is present but disabled keeps input off; the standard one is added only
        // when the object has none.
        if (!GetComponents<BaseInputModule>().empty()) {
            return;
        }
        module = &gameObject().AddComponent<StandaloneInputModule>();
    }
    module->Process();
}

}  // namespace engine::ui
