/*
 * Builds the widgets that screens are put together from: anchored nodes, boxes, panels, labels,
 * titles, buttons and icons. The larger builders are composed from the smaller ones: Box rests on
 * Node, Panel on two Boxes, Title on two Labels, and Button on Boxes plus a Label. Creation order
 * matters, because a sibling made earlier is drawn underneath, so shadows and the selection ring
 * are made before the face they surround. Decorative parts give up pointer hits, which leaves a
 * press to the control itself.
 */
#include "screens/UiKit.h"

#include <engine/core/Ref.h>
#include <engine/tween/Tweens.h>

namespace doorzone::UiKit {

using engine::core::GameObject;
using engine::core::Transform;

namespace {

// Controllers write a title's front label only; its drop shadow repeats whatever that label says.
class TitleShadow final : public engine::core::Behaviour {
  public:
    TitleShadow(engine::ui::Text& title, engine::ui::Text& shadow) : title_(&title), shadow_(&shadow) {}

    void LateUpdate() override {
        // Comparing first limits SetText to frames where the title really changed. Only the text
        // is mirrored, so a later change of font size or wrapping on the front label has to be
        // made on the shadow as well.
        if (shadow_->text() != title_->text()) {
            shadow_->SetText(title_->text());
        }
    }

  private:
    // Both labels are children of this behaviour's object and die with it.
    engine::ui::Text* title_;
    engine::ui::Text* shadow_;
};

}  // namespace

GameObject& Node(Transform& parent, const std::string& name, glm::vec2 anchor, glm::vec2 offset,
                 glm::vec2 size) {
    GameObject& object = GameObject::Create(name, &parent);
    auto& rect = object.AddComponent<engine::ui::RectTransform>();
    // Both anchors are the same point, so the rect does not stretch with its parent and the size
    // delta is its whole size. With kTop and an offset of {0, -50}, the centre lies 50 units below
    // the parent's top edge.
    rect.SetAnchors(anchor, anchor);
    rect.SetSizeDelta(size);
    rect.SetAnchoredPosition(offset);
    return object;
}

GameObject& Fill(Transform& parent, const std::string& name) {
    GameObject& object = GameObject::Create(name, &parent);
    object.AddComponent<engine::ui::RectTransform>().Stretch();
    return object;
}

void UsePressTint(engine::ui::ColorBlock& colors) {
    // Normal, highlighted and selected share plain white, so moving the selection or hovering
    // leaves the tint unchanged.
    colors.normalColor = {1.0f, 1.0f, 1.0f, 1.0f};
    colors.highlightedColor = {1.0f, 1.0f, 1.0f, 1.0f};
    colors.selectedColor = {1.0f, 1.0f, 1.0f, 1.0f};
    colors.pressedColor = {0.8f, 0.8f, 0.8f, 1.0f};
    colors.disabledColor = {0.6f, 0.6f, 0.6f, 0.6f};
}

engine::ui::CanvasGroup& FadingRoot(GameObject& root) {
    root.AddComponent<engine::ui::RectTransform>().Stretch();
    auto& group = root.AddComponent<engine::ui::CanvasGroup>();
    // Whoever receives the group has to raise this alpha, or the screen stays invisible.
    group.SetAlpha(0.0f);
    return group;
}

void Scrim(Transform& parent, engine::render::Color color) {
    // Unlike the shadows and labels, the scrim keeps its raycast setting because it has to catch
    // presses. Running PassPointerThrough over a tree that holds it would turn that off.
    Fill(parent, "Scrim").AddComponent<engine::ui::Image>().SetColor(color);
}

engine::ui::Image& Box(Transform& parent, const std::string& name, glm::vec2 anchor, glm::vec2 offset,
                       glm::vec2 size, engine::render::Color color, float radius) {
    auto& image = Node(parent, name, anchor, offset, size).AddComponent<engine::ui::Image>();
    image.SetColor(color);
    image.cornerRadius = radius;
    return image;
}

engine::ui::Image& Panel(Transform& parent, const std::string& name, glm::vec2 anchor, glm::vec2 offset,
                         glm::vec2 size, engine::render::Color color, float radius) {
    // The shadow is 6 units larger on each side, and its radius grows by the same 6 to keep the
    // corners parallel. Shifted down by 8, it shows 14 units below the panel and is hidden behind
    // it at the top.
    Box(parent, name + "Shadow", anchor, offset + glm::vec2{0.0f, -8.0f}, size + glm::vec2{12.0f, 12.0f},
        Palette::kShadow, radius + 6.0f)
        .SetRaycastTarget(false);
    return Box(parent, name, anchor, offset, size, color, radius);
}

engine::ui::Text& Label(Transform& parent, const std::string& name, const LabelOptions& options) {
    auto& label =
        Node(parent, name, options.anchor, options.offset, options.size).AddComponent<engine::ui::Text>();
    label.SetText(options.text);
    label.SetColor(options.color);
    label.style.fontSize = options.fontSize;
    label.style.fontStyle =
        options.bold ? engine::render::FontStyle::Bold : engine::render::FontStyle::Regular;
    label.style.alignment = options.alignment;
    label.style.wrap = true;
    // Labels lie on top of button faces and rows, where a label that took the hit would come
    // between the press and the control.
    label.SetRaycastTarget(false);
    return label;
}

engine::ui::Text& Title(Transform& parent, const std::string& name, const TitleOptions& options) {
    GameObject& holder = Node(parent, name, options.anchor, options.offset, options.size);
    // The shadow's distance grows with the font: size 56 gives 56 * 0.06 + 1 = 4.36 units down and
    // half of that, 2.18, to the right.
    const float drop = options.fontSize * 0.06f + 1.0f;
    auto& shadow = Label(holder.transform(), "Shadow",
                         {.text = options.text,
                          .offset = {drop * 0.5f, -drop},
                          .size = options.size,
                          .fontSize = options.fontSize,
                          .bold = true,
                          .color = engine::render::Rgba(0, 0, 0, 120)});
    auto& title = Label(holder.transform(), "Text",
                        {.text = options.text,
                         .size = options.size,
                         .fontSize = options.fontSize,
                         .bold = true,
                         .color = options.color});
    holder.AddComponent<TitleShadow>(title, shadow);
    // A title is one line; a wrapped one would split a word.
    for (auto* label : holder.GetComponentsInChildren<engine::ui::Text>(true)) {
        // Label switches wrapping on, so this has to run after both labels exist. The shadow needs
        // it too, or the two copies could break differently.
        label->style.wrap = false;
    }
    return title;
}

SimpleUi::CustomButton& Button(Transform& parent, const std::string& name, const ButtonOptions& options) {
    const glm::vec2 size = options.size;
    // The slot carries position and scale for shadow, ring and face together. The returned button
    // sits on the face inside it, so hiding or moving only the button's own object leaves the
    // shadow behind.
    GameObject& slot = Node(parent, name + "Slot", options.anchor, options.offset, size);
    Transform& within = slot.transform();
    const float radius = size.y * 0.5f;
    Box(within, "Shadow", kCenter, {0.0f, -7.0f}, size, Palette::kShadow, radius).SetRaycastTarget(false);
    // The ring is 7 units larger on each side and lies under the face, so only its border shows.
    // For a 340 by 90 button it is 354 by 104 with radius 52, still a full pill.
    auto& ring = Box(within, "Ring", kCenter, {0.0f, 0.0f}, size + glm::vec2{14.0f, 14.0f}, Palette::kRing,
                     radius + 7.0f);
    ring.SetRaycastTarget(false);
    ring.gameObject().SetActive(false);

    engine::ui::Image& faceImage = Box(within, name, kCenter, {0.0f, 0.0f}, size, options.face, radius);
    Label(faceImage.transform(), "Label",
          {.text = options.label,
           .offset = {0.0f, 2.0f},
           .size = size,
           .fontSize = size.y * 0.38f,
           .bold = true,
           .color = options.ink});
    auto& button = faceImage.gameObject().AddComponent<SimpleUi::CustomButton>();
    button.targetGraphic = faceImage;
    UsePressTint(button.colors);

    // The callbacks outlive this call, so they capture Refs by value instead of references to
    // locals, and check each one for null before use.
    engine::core::Ref<GameObject> ringRef(ring.gameObject());
    engine::core::Ref<Transform> slotRef(slot.transform());
    const auto grow = [slotRef](float scale) {
        if (Transform* target = slotRef.Get()) {
            // A quick select and deselect can overlap within 0.12 seconds; killing the earlier
            // tween stops two of them from pulling the scale to different ends.
            engine::tween::Kill(*target);
            engine::tween::Scale(*target, scale, 0.12f).SetUpdate(true);
        }
    };
    button.onSelect.Add([ringRef, grow] {
        if (GameObject* shown = ringRef.Get()) {
            shown->SetActive(true);
        }
        grow(1.06f);
    });
    button.onDeselect.Add([ringRef, grow] {
        if (GameObject* shown = ringRef.Get()) {
            shown->SetActive(false);
        }
        grow(1.0f);
    });
    return button;
}

engine::ui::Image& Icon(Transform& parent, const std::string& name,
                        std::shared_ptr<engine::render::Texture> texture, glm::vec2 anchor, glm::vec2 offset,
                        glm::vec2 size) {
    auto& image = Box(parent, name, anchor, offset, size, Palette::kText);
    image.SetTexture(std::move(texture));
    image.SetRaycastTarget(false);
    return image;
}

void PassPointerThrough(GameObject& root) {
    // This affects only graphics that exist now, so call it once the tree is complete.
    for (auto* graphic : root.GetComponentsInChildren<engine::ui::Graphic>(true)) {
        graphic->SetRaycastTarget(false);
    }
}

}  // namespace doorzone::UiKit
