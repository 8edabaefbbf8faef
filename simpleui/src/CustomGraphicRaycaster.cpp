/*
 * Runs the base raycast and then drops hits: all of its own when _blockAll is set, otherwise those
 * whose object's instance id is not in _filter.
 */
#include <simpleui/CustomGraphicRaycaster.h>

#include <algorithm>

namespace SimpleUi {

// Ids are added to those already in the filter; as long as it is empty, no hit is filtered out.
void CustomGraphicRaycaster::SetFilter(const std::vector<std::int32_t>& objectsId) {
    _filter.insert(_filter.end(), objectsId.begin(), objectsId.end());
}

void CustomGraphicRaycaster::Raycast(const engine::ui::PointerEventData& eventData,
                                     std::vector<engine::ui::RaycastResult>& results) {
    // Other raycasters share the list: only this one's hits are filtered.
    const auto own = static_cast<std::ptrdiff_t>(results.size());
    GraphicRaycaster::Raycast(eventData, results);
    if (_blockAll) {
        results.erase(results.begin() + own, results.end());
        return;
    }
    if (_filter.empty()) {
        return;
    }
    // The hits that stay keep their order, and a hit without an object is dropped as well.
    const auto kept =
        std::remove_if(results.begin() + own, results.end(), [this](const engine::ui::RaycastResult& hit) {
            const engine::core::GameObject* object = hit.gameObject.Get();
            return object == nullptr ||
                   std::find(_filter.begin(), _filter.end(), object->InstanceId()) == _filter.end();
        });
    results.erase(kept, results.end());
}

}  // namespace SimpleUi
