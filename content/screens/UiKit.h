#pragma once

#include <content/screens/UiPalette.h>

#include <engine/core/GameObject.h>
#include <engine/render/Color.h>
#include <engine/render/TextLayout.h>
#include <engine/render/Texture.h>
#include <engine/ui/CanvasGroup.h>
#include <engine/ui/Image.h>
#include <engine/ui/RectTransform.h>
#include <engine/ui/Selectable.h>
#include <engine/ui/Text.h>

#include <simpleui/CustomButton.h>

#include <glm/vec2.hpp>

#include <memory>
#include <string>

// The look shared by every screen: one palette, DejaVu Sans Bold for titles and DejaVu Sans for body text,
// rounded panels with soft shadows, big pill buttons whose selection shows as a ring and a slight grow.
namespace doorzone::UiKit {

inline constexpr float kPanelRadius = 28.0f;

// Anchor points of a parent (0..1 each): its centre and the middles of its top and bottom edges.
inline constexpr glm::vec2 kCenter{0.5f, 0.5f};
inline constexpr glm::vec2 kTop{0.5f, 1.0f};
inline constexpr glm::vec2 kBottom{0.5f, 0.0f};

// A UI object of `size` whose centre sits `offset` away from the `anchor` point of its parent (0..1 each).
engine::core::GameObject& Node(engine::core::Transform& parent, const std::string& name, glm::vec2 anchor,
                               glm::vec2 offset, glm::vec2 size);
// A UI object that fills its parent.
engine::core::GameObject& Fill(engine::core::Transform& parent, const std::string& name);
// The kit's controls show selection with their ring and grow, so their tint only darkens a press and fades
// a disabled control.
void UsePressTint(engine::ui::ColorBlock& colors);
// A screen's root stretched over the canvas, with a group that keeps it invisible until its view fades it in.
engine::ui::CanvasGroup& FadingRoot(engine::core::GameObject& root);
// A full-screen dimmer that also keeps presses from reaching what lies below (the touch pad).
void Scrim(engine::core::Transform& parent, engine::render::Color color = Palette::kScrim);
// A rounded rectangle.
engine::ui::Image& Box(engine::core::Transform& parent, const std::string& name, glm::vec2 anchor,
                       glm::vec2 offset, glm::vec2 size, engine::render::Color color, float radius = 0.0f);
// A panel with a soft shadow below it; returns the panel (the shadow is the sibling drawn before it).
engine::ui::Image& Panel(engine::core::Transform& parent, const std::string& name, glm::vec2 anchor,
                         glm::vec2 offset, glm::vec2 size, engine::render::Color color = Palette::kPanel,
                         float radius = kPanelRadius);
// Where a label, title or button sits (as for Node: its centre `offset` away from the parent's `anchor`
// point) and how it reads. Written with designated initialisers, so a template reads like a layout:
//   Label(chip, "Caption", {.text = "SPEED", .anchor = kBottom, .offset = {26.0f, 18.0f},
//                           .size = {110.0f, 20.0f}, .fontSize = 14.0f, .bold = true});
struct LabelOptions {
    std::string text;
    glm::vec2 anchor = kCenter;
    glm::vec2 offset{0.0f, 0.0f};
    glm::vec2 size{0.0f, 0.0f};
    float fontSize = 20.0f;
    // Bold labels use the display font.
    bool bold = false;
    engine::render::Color color = Palette::kText;
    engine::render::TextAlignment alignment = engine::render::TextAlignment::MiddleCenter;
};
struct TitleOptions {
    std::string text;
    glm::vec2 anchor = kCenter;
    glm::vec2 offset{0.0f, 0.0f};
    glm::vec2 size{0.0f, 0.0f};
    float fontSize = 56.0f;
    engine::render::Color color = Palette::kText;
};
struct ButtonOptions {
    std::string label;
    glm::vec2 anchor = kCenter;
    glm::vec2 offset{0.0f, 0.0f};
    glm::vec2 size{340.0f, 90.0f};
    engine::render::Color face = Palette::kSun;
    engine::render::Color ink = Palette::kSunInk;
};

// A text label.
engine::ui::Text& Label(engine::core::Transform& parent, const std::string& name,
                        const LabelOptions& options);
// A bold title with a drop shadow (a darker copy drawn first), readable over the moving road.
engine::ui::Text& Title(engine::core::Transform& parent, const std::string& name,
                        const TitleOptions& options);
// A pill button with a shadow; selected (keyboard, pad or hover) it shows a white ring and grows a little.
SimpleUi::CustomButton& Button(engine::core::Transform& parent, const std::string& name,
                               const ButtonOptions& options);
// An image showing `texture`.
engine::ui::Image& Icon(engine::core::Transform& parent, const std::string& name,
                        std::shared_ptr<engine::render::Texture> texture, glm::vec2 anchor, glm::vec2 offset,
                        glm::vec2 size);
// Lets pointer hits pass through every graphic of the tree (HUD overlays over the touch pad).
void PassPointerThrough(engine::core::GameObject& root);

}  // namespace doorzone::UiKit
