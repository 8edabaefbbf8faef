/*
 * Lifts chosen objects into their own sorted canvas with a raycaster, and takes both away again.
 * The list of focused objects drives the overlay: the first entry switches it on and fades it in,
 * and unfocusing the last one fades it out and then switches it off. _indexOrder rises by one with
 * each focus and falls by one with each removal.
 */
#include <screens/hud/FocusViewController.h>

#include <screens/common/ECameraType.h>

#include <engine/ui/Canvas.h>
#include <engine/ui/GraphicRaycaster.h>

#include <algorithm>

namespace doorzone {

void FocusViewController::Inject(engine::di::Injector& in) {
    UiController::Inject(in);
    in(_gameCamera, ECameraType::GameCamera);
}

void FocusViewController::Initialize() {
    FocusView* view = View.Get();
    if (view == nullptr || !view->canvas) {
        return;
    }
    view->canvas->SetRenderMode(engine::ui::RenderMode::ScreenSpaceCamera);
    view->canvas->SetWorldCamera(_gameCamera);
    SetOverlayActive(false);
}

void FocusViewController::SetOverlayActive(bool active) {
    if (FocusView* view = View.Get(); view != nullptr && view->canvas) {
        view->canvas->gameObject().SetActive(active);
    }
}

void FocusViewController::Focus(engine::core::GameObject& object, std::function<void()> done) {
    if (_inFocusObjects.empty()) {
        SetOverlayActive(true);
        if (FocusView* view = View.Get()) {
            view->Fade(true, std::move(done));
        }
    }
    _inFocusObjects.emplace_back(object);
    auto& canvas = object.AddComponent<engine::ui::Canvas>();
    canvas.SetOverrideSorting(true);
    // With _indexOrder at 5 this object gets sorting order 6 and the counter becomes 6, so the
    // next one focused gets 7.
    canvas.SetSortingOrder(_indexOrder + 1);
    ++_indexOrder;
    object.AddComponent<engine::ui::GraphicRaycaster>();
}

void FocusViewController::Unfocus(engine::core::GameObject& object) {
    // Entries are matched by address. An object that is not in the list is left untouched, and the
    // counter keeps its value.
    const auto found = std::find_if(_inFocusObjects.begin(), _inFocusObjects.end(),
                                    [&object](const auto& ref) { return ref.Get() == &object; });
    if (found == _inFocusObjects.end()) {
        return;
    }
    --_indexOrder;
    if (auto* raycaster = object.GetComponent<engine::ui::GraphicRaycaster>()) {
        engine::core::Destroy(*raycaster);
    }
    if (auto* canvas = object.GetComponent<engine::ui::Canvas>()) {
        engine::core::Destroy(*canvas);
    }
    _inFocusObjects.erase(found);
    if (_inFocusObjects.empty()) {
        if (FocusView* view = View.Get()) {
            view->Fade(false, [this] {
                // Another object may be focused while this fade is running, so the list is checked
                // again before the overlay is switched off.
                if (_inFocusObjects.empty()) {
                    SetOverlayActive(false);
                }
            });
        }
    }
}

void FocusViewController::UnfocusAll() {
    // Unfocus erases from the same list, so the loop takes the front entry each time, and the
    // count read up front limits the passes.
    const std::size_t count = _inFocusObjects.size();
    for (std::size_t i = 0; i < count && !_inFocusObjects.empty(); ++i) {
        if (engine::core::GameObject* first = _inFocusObjects.front().Get()) {
            Unfocus(*first);
        } else {
            // The object no longer exists, so there are no components to remove; its entry and its
            // step of the counter are taken back here.
            _inFocusObjects.erase(_inFocusObjects.begin());
            --_indexOrder;
        }
    }
}

}  // namespace doorzone
