/*
 * Merges the layout sizes offered by an object's components and decides whether it takes part in
 * layout. The largest value of each size wins among the enabled sources, then an enabled
 * LayoutElement replaces single values.
 */
#include <engine/ui/LayoutElement.h>

#include <algorithm>

#include <engine/core/GameObject.h>
#include <engine/ui/RectTransform.h>

#include "ComponentCache.h"

namespace engine::ui {

LayoutSizes GetLayoutSizes(RectTransform& rect) {
    LayoutSizes sizes;
    for (ILayoutSource* source : detail::AllOf<ILayoutSource>(rect.gameObject())) {
        // The enabled state belongs to Behaviour rather than to the layout interface, hence the
        // cast.
        auto* behaviour = dynamic_cast<core::Behaviour*>(source);
        if (behaviour != nullptr && !behaviour->isActiveAndEnabled()) {
            continue;
        }
        const LayoutSizes own = source->GetLayoutSizes();
        sizes.min = glm::max(sizes.min, own.min);
        sizes.preferred = glm::max(sizes.preferred, own.preferred);
        sizes.flexible = glm::max(sizes.flexible, own.flexible);
    }
    if (const auto* element = detail::FirstOf<LayoutElement>(rect.gameObject());
        element != nullptr && element->isActiveAndEnabled()) {
        const auto over = [](float value, float& target) {
            // A negative field means not set, so zero is a real override.
            if (value >= 0.0f) {
                target = value;
            }
        };
        over(element->minWidth, sizes.min.x);
        over(element->minHeight, sizes.min.y);
        over(element->preferredWidth, sizes.preferred.x);
        over(element->preferredHeight, sizes.preferred.y);
        over(element->flexibleWidth, sizes.flexible.x);
        over(element->flexibleHeight, sizes.flexible.y);
    }
    // Runs after the overrides, which could break the order: a preferred width of 50 with a
    // minimum of 80 becomes 80.
    sizes.preferred = glm::max(sizes.preferred, sizes.min);
    return sizes;
}

bool TakesPartInLayout(RectTransform& rect) {
    if (!rect.gameObject().activeInHierarchy()) {
        return false;
    }
    const auto* element = detail::FirstOf<LayoutElement>(rect.gameObject());
    // Only an enabled LayoutElement can opt out.
    return element == nullptr || !element->isActiveAndEnabled() || !element->ignoreLayout;
}

}  // namespace engine::ui
