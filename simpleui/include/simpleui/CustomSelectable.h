#pragma once

#include <glm/vec3.hpp>

#include <engine/core/Callbacks.h>
#include <engine/ui/RectTransform.h>
#include <engine/ui/Selectable.h>

#include <simpleui/Direction.h>

namespace SimpleUi {

// The framework's selectable widget: selection follows the pointer, six per-widget events, two
// process-wide events (every selection, every navigation move), per-direction automatic navigation and a
// wrap-around geometric search.
class CustomSelectable : public engine::ui::Selectable {
  public:
    // The pointer entering the widget selects it.
    bool pointerEnterSelecting = true;
    // Directions that always use the geometric search, whatever the navigation mode.
    Direction automaticNavigationDirection = Direction::None;

    engine::core::Callbacks<> onEnable{"CustomSelectable.onEnable"};
    engine::core::Callbacks<> onDisable{"CustomSelectable.onDisable"};
    engine::core::Callbacks<> onSelect{"CustomSelectable.onSelect"};
    engine::core::Callbacks<> onDeselect{"CustomSelectable.onDeselect"};
    engine::core::Callbacks<> onEnter{"CustomSelectable.onEnter"};
    engine::core::Callbacks<> onExit{"CustomSelectable.onExit"};

    // Process-wide: some widget received a navigation move. Outlives scenes: unsubscribe when done.
    static engine::core::Callbacks<>& OnCallNavigation();
    // Process-wide: an interactable widget was selected. Outlives scenes: unsubscribe when done.
    static engine::core::Callbacks<CustomSelectable&>& OnChangeSelect();

    void OnPointerEnter(engine::ui::PointerEventData& eventData) override;
    void OnPointerExit(engine::ui::PointerEventData& eventData) override;
    void OnSelect(engine::ui::BaseEventData& eventData) override;
    void OnDeselect(engine::ui::BaseEventData& eventData) override;
    void OnMove(engine::ui::AxisEventData& eventData) override;

    // A direction flag in automaticNavigationDirection forces the geometric search; otherwise an
    // interactable explicit target (Explicit mode); otherwise the geometric search when the mode includes
    // the direction's axis.
    engine::ui::Selectable* FindSelectableOnUp() override;
    engine::ui::Selectable* FindSelectableOnDown() override;
    engine::ui::Selectable* FindSelectableOnLeft() override;
    engine::ui::Selectable* FindSelectableOnRight() override;
    // The engine's search, except that a local direction of squared length below 9.9999994e-11 starts
    // from the rectangle's centre instead of being stretched to its edge.
    engine::ui::Selectable* FindSelectable(glm::vec3 direction) override;
    // The other usable widget whose rectangle centre is nearest; on a tie the later one wins.
    engine::ui::Selectable* FindSelectableClosest();

  protected:
    // The standard transition, then onDisable when disabled and onEnable when normal.
    void DoStateTransition(engine::ui::SelectionState state, bool instant) override;

  private:
    engine::ui::Selectable* FindOn(Direction direction, glm::vec3 unit,
                                   const engine::core::Ref<Selectable>& target, bool axisAllowed);
};

}  // namespace SimpleUi
