/*
 * Shows, hides, orders and destroys a view's game object, and gathers the UI elements on it and
 * its active descendants. The OnShow and OnHide hooks run after the object and _isShow have
 * changed.
 */
#include <simpleui/UiView.h>

#include <engine/core/GameObject.h>
#include <engine/core/Transform.h>

namespace SimpleUi {

namespace {

void CollectElements(engine::core::GameObject& object, std::vector<IUiElement*>& out) {
    for (const auto& behaviour : object.behaviours()) {
        if (auto* element = dynamic_cast<IUiElement*>(behaviour.get())) {
            out.push_back(element);
        }
    }
    auto& transform = object.transform();
    for (std::size_t i = 0; i < transform.childCount(); ++i) {
        auto& child = transform.GetChild(i).gameObject();
        // An inactive child is skipped with its whole subtree. The root object is not tested, so a
        // hidden view still lists its elements.
        if (child.activeSelf()) {
            CollectElements(child, out);
        }
    }
}

}  // namespace

void UiView::Show() {
    gameObject().SetActive(true);
    _isShow = true;
    OnShow();
}

void UiView::Hide() {
    gameObject().SetActive(false);
    _isShow = false;
    OnHide();
}

std::vector<IUiElement*> UiView::GetUiElements() {
    std::vector<IUiElement*> elements;
    CollectElements(gameObject(), elements);
    return elements;
}

void UiView::SetOrder(int index) {
    engine::core::Transform* parent = transform().parent();
    if (parent == nullptr) {
        return;
    }
    // Counts from the end: with 4 children, index 0 gives sibling 3 and index 2 gives sibling 1. A
    // negative result is clamped to 0.
    const int sibling = static_cast<int>(parent->childCount()) - 1 - index;
    transform().SetSiblingIndex(static_cast<std::size_t>(sibling < 0 ? 0 : sibling));
}

void UiView::SetParent(engine::core::Transform* parent) {
    transform().SetParent(parent, false);
}

void UiView::Destroy() {
    engine::core::Destroy(gameObject());
}

}  // namespace SimpleUi
