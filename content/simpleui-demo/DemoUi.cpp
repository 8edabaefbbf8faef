/*
 * Assembles the demo's widgets from plain rects, images and labels. MakeRect and MakeFill create
 * the objects, MakeImage and MakeText put a graphic on them, and the button, toggle and slider
 * builders add a control to a background image and hang its parts below. The control sits on the
 * same object as that image, so the returned reference also gives access to the widget's root.
 */
#include "DemoUi.h"

namespace doorzone::demo {

using engine::core::GameObject;
using engine::core::Transform;

GameObject& MakeRect(Transform& parent, const std::string& name, glm::vec2 center, glm::vec2 size) {
    auto& object = GameObject::Create(name, &parent);
    // The anchors keep their defaults here, so positions count from the parent's centre only as
    // long as RectTransform starts out centred.
    auto& rect = object.AddComponent<engine::ui::RectTransform>();
    rect.SetSizeDelta(size);
    rect.SetAnchoredPosition(center);
    return object;
}

GameObject& MakeFill(Transform& parent, const std::string& name) {
    auto& object = GameObject::Create(name, &parent);
    object.AddComponent<engine::ui::RectTransform>().Stretch();
    return object;
}

engine::ui::Image& MakeImage(Transform& parent, const std::string& name, glm::vec2 center, glm::vec2 size,
                             const engine::render::Color& color, float cornerRadius) {
    auto& image = MakeRect(parent, name, center, size).AddComponent<engine::ui::Image>();
    image.SetColor(color);
    image.cornerRadius = cornerRadius;
    return image;
}

engine::ui::Text& MakeText(Transform& parent, const std::string& name, const std::string& text,
                           glm::vec2 center, glm::vec2 size, float fontSize,
                           const engine::render::Color& color) {
    auto& label = MakeRect(parent, name, center, size).AddComponent<engine::ui::Text>();
    label.SetText(text);
    label.SetColor(color);
    // Labels lie over the control's background and would otherwise take the pointer hits meant for
    // it.
    label.SetRaycastTarget(false);
    label.style.fontSize = fontSize;
    label.style.alignment = engine::render::TextAlignment::MiddleCenter;
    return label;
}

SimpleUi::CustomButton& MakeButton(Transform& parent, const std::string& name, const std::string& label,
                                   glm::vec2 center, glm::vec2 size) {
    auto& image = MakeImage(parent, name, center, size, kWidget, 12.0f);
    auto& button = image.gameObject().AddComponent<SimpleUi::CustomButton>();
    // The label gets the button's full size, so centring the text in its own rect also centres it
    // on the button.
    MakeText(image.transform(), name + "Label", label, {0.0f, 0.0f}, size, 28.0f, kInk);
    return button;
}

SimpleUi::CustomToggle& MakeToggle(Transform& parent, const std::string& name, const std::string& label,
                                   glm::vec2 center) {
    auto& box = MakeImage(parent, name, center, {130.0f, 130.0f}, kWidget, 12.0f);
    auto& toggle = box.gameObject().AddComponent<SimpleUi::CustomToggle>();
    // A radius of 28 on a 56 unit square makes a disc. Raised by 14, it covers y -14 to 42 and
    // leaves 10 units above the label, which covers -60 to -24.
    auto& mark = MakeImage(box.transform(), name + "Mark", {0.0f, 14.0f}, {56.0f, 56.0f}, kAccent, 28.0f);
    mark.SetRaycastTarget(false);
    // Handing the mark to the toggle is what ties its visibility to the on state; without this it
    // would be mere decoration.
    toggle.graphic = &mark;
    MakeText(box.transform(), name + "Label", label, {0.0f, -42.0f}, {130.0f, 36.0f}, 24.0f, kInk);
    return toggle;
}

SimpleUi::CustomSlider& MakeSlider(Transform& parent, const std::string& name, glm::vec2 center,
                                   glm::vec2 size) {
    auto& background = MakeImage(parent, name, center, size, kWidget, size.y * 0.5f);
    auto& slider = background.gameObject().AddComponent<SimpleUi::CustomSlider>();
    // Fill and handle each get an area stretched over the background, so both are laid out against
    // the full slider.
    auto& fillArea = MakeFill(background.transform(), name + "FillArea");
    auto& fill =
        MakeImage(fillArea.transform(), name + "Fill", {0.0f, 0.0f}, {0.0f, 0.0f}, kAccent, size.y * 0.5f);
    fill.SetRaycastTarget(false);
    auto& handleArea = MakeFill(background.transform(), name + "HandleArea");
    // Made after the fill so it is drawn on top. Its measures follow the slider's height: for 40
    // units the width is 64 and the radius 32.
    auto& handle = MakeImage(handleArea.transform(), name + "Handle", {0.0f, 0.0f},
                             {size.y * 1.6f, size.y * 0.6f}, kLight, size.y * 0.8f);
    // Both rects are passed on only once they are parented to their areas, so the slider receives
    // a finished hierarchy.
    slider.SetFillRect(&fill.rectTransform());
    slider.SetHandleRect(&handle.rectTransform());
    return slider;
}

}  // namespace doorzone::demo
