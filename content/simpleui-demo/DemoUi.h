#pragma once

#include <string>

#include <glm/vec2.hpp>

#include <engine/core/GameObject.h>
#include <engine/render/Color.h>
#include <engine/ui/Image.h>
#include <engine/ui/RectTransform.h>
#include <engine/ui/Text.h>

#include <simpleui/CustomButton.h>
#include <simpleui/CustomSlider.h>
#include <simpleui/CustomToggle.h>

namespace doorzone::demo {

// Builders of the demo's widgets; positions are offsets from the parent's centre in canvas units.

inline const engine::render::Color kPanel{0.13f, 0.15f, 0.20f, 1.0f};
inline const engine::render::Color kWidget{0.85f, 0.87f, 0.92f, 1.0f};
inline const engine::render::Color kInk{0.10f, 0.11f, 0.14f, 1.0f};
inline const engine::render::Color kLight{0.95f, 0.96f, 0.98f, 1.0f};
inline const engine::render::Color kAccent{0.25f, 0.62f, 0.95f, 1.0f};

engine::core::GameObject& MakeRect(engine::core::Transform& parent, const std::string& name, glm::vec2 center,
                                   glm::vec2 size);
// A rect filling its parent.
engine::core::GameObject& MakeFill(engine::core::Transform& parent, const std::string& name);
engine::ui::Image& MakeImage(engine::core::Transform& parent, const std::string& name, glm::vec2 center,
                             glm::vec2 size, const engine::render::Color& color, float cornerRadius = 0.0f);
engine::ui::Text& MakeText(engine::core::Transform& parent, const std::string& name, const std::string& text,
                           glm::vec2 center, glm::vec2 size, float fontSize,
                           const engine::render::Color& color);
SimpleUi::CustomButton& MakeButton(engine::core::Transform& parent, const std::string& name,
                                   const std::string& label, glm::vec2 center,
                                   glm::vec2 size = {300.0f, 64.0f});
// A toggle with a label below a check box whose mark shows while on.
SimpleUi::CustomToggle& MakeToggle(engine::core::Transform& parent, const std::string& name,
                                   const std::string& label, glm::vec2 center);
// A horizontal slider with a fill and a handle.
SimpleUi::CustomSlider& MakeSlider(engine::core::Transform& parent, const std::string& name, glm::vec2 center,
                                   glm::vec2 size);

}  // namespace doorzone::demo
