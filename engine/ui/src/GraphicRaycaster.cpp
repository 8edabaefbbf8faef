/*
 * Finds the graphics under a pointer for the canvas on the same object, using the list from the
 * last canvas update. Simple filters run first, then the mask clip, the rectangle and the
 * graphic's own test. Each graphic that passes adds a hit, and EventSystem::RaycastAll sorts them
 * afterwards.
 */
#include <engine/ui/GraphicRaycaster.h>

#include <engine/core/GameObject.h>
#include <engine/ui/Canvas.h>
#include <engine/ui/Graphic.h>
#include <engine/ui/RectTransform.h>
#include <engine/ui/RectTransformUtility.h>
#include <engine/ui/UiSystem.h>

namespace engine::ui {

Canvas* GraphicRaycaster::canvas() const {
    return GetComponent<Canvas>();
}

void GraphicRaycaster::Raycast(const PointerEventData& eventData, std::vector<RaycastResult>& results) {
    Canvas* own = canvas();
    if (own == nullptr || !own->isActiveAndEnabled()) {
        return;
    }
    const glm::vec2 point = eventData.position;
    float index = 0.0f;
    for (const DrawnGraphic& drawn : UiSystem::DrawnGraphics()) {
        Graphic* graphic = drawn.graphic.Get();
        // The list spans all canvases, so a nested canvas needs a raycaster of its own. Graphics
        // may have been destroyed or disabled since the list was built, hence those checks.
        if (graphic == nullptr || drawn.canvas.Get() != own || !drawn.blocksRaycasts ||
            !graphic->raycastTarget() || !graphic->isActiveAndEnabled() || graphic->depth() < 0) {
            continue;
        }
        if (drawn.clip && !drawn.clip->Contains(point)) {
            continue;
        }
        RectTransform& rect = graphic->rectTransform();
        const std::optional<glm::vec2> local =
            RectTransformUtility::ScreenPointToLocalPointInRectangle(rect, point);
        // Tested in the element's local space, where its rectangle is defined.
        if (!local || !rect.rect().Contains(*local) || !graphic->IsRaycastLocationValid(point)) {
            continue;
        }
        RaycastResult hit;
        hit.gameObject = &graphic->gameObject();
        hit.module = this;
        hit.index = index++;
        hit.depth = graphic->depth();
        hit.sortingOrder = drawn.sortingOrder;
        hit.worldPosition = rect.transform().TransformPoint(glm::vec3{local->x, local->y, 0.0f});
        hit.screenPosition = point;
        results.push_back(hit);
    }
}

}  // namespace engine::ui
