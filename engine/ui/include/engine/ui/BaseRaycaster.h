#pragma once

#include <vector>

#include <engine/core/Behaviour.h>
#include <engine/ui/EventData.h>

namespace engine::ui {

// Finds what a pointer is over, for the event system. Enabled raycasters register themselves; the event
// system asks all of them and orders the combined hits (see EventSystem::RaycastAll).
class BaseRaycaster : public core::Behaviour {
  public:
    // Appends this module's hits for the pointer, in any order.
    virtual void Raycast(const PointerEventData& eventData, std::vector<RaycastResult>& results) = 0;
    // Between hits of different modules, a higher priority comes first regardless of depth (0 by default).
    virtual int sortOrderPriority() const { return 0; }

    // Enabled raycasters in order of enabling.
    static const std::vector<BaseRaycaster*>& AllRaycasters();

  protected:
    void OnEnable() override;
    void OnDisable() override;
};

}  // namespace engine::ui
