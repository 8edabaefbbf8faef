#pragma once

#include <content/screens/UiPalette.h>

#include <engine/core/GameObject.h>
#include <engine/render/Color.h>
#include <engine/render/TextLayout.h>
#include <engine/render/Texture.h>
#include <engine/ui/Image.h>
#include <engine/ui/RectTransform.h>
#include <engine/ui/Text.h>

#include <simpleui/CustomButton.h>

#include <glm/vec2.hpp>

#include <memory>
#include <string>

// The look shared by every screen: one palette, DejaVu Sans Bold for titles and DejaVu Sans for body text,
// rounded panels with soft shadows, big pill buttons whose selection shows as a ring and a slight grow.
namespace doorzone::UiKit {

inline constexpr float kPanelRadius = 28.0f;

// A UI object of `size` whose centre sits `offset` away from the `anchor` point of its parent (0..1 each).
engine::core::GameObject& Node(engine::core::Transform& parent, const std::string& name, glm::vec2 anchor,
                               glm::vec2 offset, glm::vec2 size);
// A UI object that fills its parent.
engine::core::GameObject& Fill(engine::core::Transform& parent, const std::string& name);
// A rounded rectangle.
engine::ui::Image& Box(engine::core::Transform& parent, const std::string& name, glm::vec2 anchor,
                       glm::vec2 offset, glm::vec2 size, engine::render::Color color, float radius = 0.0f);
// A panel with a soft shadow below it; returns the panel (the shadow is the sibling drawn before it).
engine::ui::Image& Panel(engine::core::Transform& parent, const std::string& name, glm::vec2 anchor,
                         glm::vec2 offset, glm::vec2 size, engine::render::Color color = Palette::kPanel,
                         float radius = kPanelRadius);
// A text label; bold labels use the display font.
engine::ui::Text& Label(
    engine::core::Transform& parent, const std::string& name, const std::string& text, glm::vec2 anchor,
    glm::vec2 offset, glm::vec2 size, float fontSize, bool bold, engine::render::Color color,
    engine::render::TextAlignment alignment = engine::render::TextAlignment::MiddleCenter);
// A bold title with a drop shadow (a darker copy drawn first), readable over the moving road.
engine::ui::Text& Title(engine::core::Transform& parent, const std::string& name, const std::string& text,
                        glm::vec2 anchor, glm::vec2 offset, glm::vec2 size, float fontSize,
                        engine::render::Color color);
// A pill button with a shadow; selected (keyboard, pad or hover) it shows a white ring and grows a little.
SimpleUi::CustomButton& Button(engine::core::Transform& parent, const std::string& name,
                               const std::string& label, glm::vec2 anchor, glm::vec2 offset, glm::vec2 size,
                               engine::render::Color face, engine::render::Color ink);
// An image showing `texture`.
engine::ui::Image& Icon(engine::core::Transform& parent, const std::string& name,
                        std::shared_ptr<engine::render::Texture> texture, glm::vec2 anchor, glm::vec2 offset,
                        glm::vec2 size);
// Lets pointer hits pass through every graphic of the tree (HUD overlays over the touch pad).
void PassPointerThrough(engine::core::GameObject& root);

}  // namespace doorzone::UiKit
