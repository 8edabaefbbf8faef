/*
 * Registers the enabled canvases, finds the one an object belongs to and fits a canvas to the
 * screen. Nesting is read from the transform tree on each call, so reparenting a canvas needs no
 * bookkeeping. Canvases that are inactive or disabled are passed over when climbing, so a canvas
 * whose only canvas ancestors are disabled acts as a root.
 */
#include <engine/ui/Canvas.h>

#include <algorithm>

#include <engine/core/GameObject.h>
#include <engine/ui/RectTransform.h>
#include <engine/ui/UiSystem.h>

namespace engine::ui {

namespace {

std::vector<Canvas*>& Registry() {
    static std::vector<Canvas*> canvases;
    return canvases;
}

std::uint64_t nextSequence = 0;

Canvas* EnabledCanvasOn(const core::GameObject& object) {
    for (Canvas* canvas : object.GetComponents<Canvas>()) {
        if (canvas->isActiveAndEnabled()) {
            return canvas;
        }
    }
    return nullptr;
}

}  // namespace

Canvas* FindCanvas(const core::GameObject& object) {
    for (const core::Transform* at = &object.transform(); at != nullptr; at = at->parent()) {
        if (Canvas* canvas = EnabledCanvasOn(at->gameObject())) {
            return canvas;
        }
    }
    return nullptr;
}

void Canvas::Awake() {
    rectTransform();
}

void Canvas::OnEnable() {
    // Grows with each enabling, so a canvas that is switched off and on again gets a new, higher
    // number.
    enableSequence_ = ++nextSequence;
    Registry().push_back(this);
    UiSystem::EnsureInstalled();
}

void Canvas::OnDisable() {
    std::erase(Registry(), this);
}

const std::vector<Canvas*>& Canvas::AllCanvases() {
    return Registry();
}

void Canvas::SetScaleFactor(float factor) {
    // Must stay above zero because FitToScreen divides by it.
    scaleFactor_ = std::max(factor, 0.01f);
}

bool Canvas::isRootCanvas() const {
    const core::Transform* parent = transform().parent();
    return parent == nullptr || FindCanvas(parent->gameObject()) == nullptr;
}

Canvas* Canvas::rootCanvas() {
    Canvas* root = this;
    // Climbs on past the first canvas found, so the topmost one wins.
    for (const core::Transform* at = transform().parent(); at != nullptr; at = at->parent()) {
        if (Canvas* canvas = EnabledCanvasOn(at->gameObject())) {
            root = canvas;
        }
    }
    return root;
}

Canvas* Canvas::sortingCanvas() {
    if (overrideSorting_ || isRootCanvas()) {
        return this;
    }
    // The parent transform exists here, since a canvas without one is a root and has already
    // returned.
    Canvas* parentCanvas = FindCanvas(transform().parent()->gameObject());
    return parentCanvas != nullptr ? parentCanvas->sortingCanvas() : this;
}

RectTransform& Canvas::rectTransform() {
    if (auto* rect = GetComponent<RectTransform>()) {
        return *rect;
    }
    return gameObject().AddComponent<RectTransform>();
}

void Canvas::FitToScreen(glm::vec2 screenSize) {
    RectTransform& rect = rectTransform();
    // Size times scale covers the screen: 1920x1080 at a factor of 1.5 gives a size of 1280x720,
    // centred at (960, 540).
    const glm::vec2 size = screenSize / scaleFactor_;
    rect.SetAnchors(glm::vec2{0.0f}, glm::vec2{0.0f});
    rect.SetPivot(glm::vec2{0.5f});
    rect.SetSizeDelta(size);
    core::Transform& t = transform();
    const glm::vec3 position{screenSize.x * 0.5f, screenSize.y * 0.5f, 0.0f};
    // Written only on a difference, so an update with the same screen and scale leaves the
    // transform alone.
    if (t.position() != position) {
        t.SetPosition(position);
    }
    const glm::vec3 scale{scaleFactor_, scaleFactor_, 1.0f};
    if (t.localScale() != scale) {
        t.SetLocalScale(scale);
    }
    if (t.localRotation() != glm::quat{1.0f, 0.0f, 0.0f, 0.0f}) {
        t.SetLocalRotation(glm::quat{1.0f, 0.0f, 0.0f, 0.0f});
    }
}

}  // namespace engine::ui
