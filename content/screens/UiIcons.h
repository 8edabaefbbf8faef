#pragma once

#include <engine/render/Texture.h>

#include <memory>

// Procedural icon art, drawn anti-aliased into small textures.
namespace doorzone::UiIcons {

// A flame: orange outside, yellow core.
std::shared_ptr<engine::render::Texture> Flame();
// A gold coin with a rim (a "$" label goes on top).
std::shared_ptr<engine::render::Texture> Coin();
// A white ring, for tap ripples.
std::shared_ptr<engine::render::Texture> Ring();
// A solid white disc with a soft edge: a fingertip.
std::shared_ptr<engine::render::Texture> Fingertip();
// A white arrow head pointing right, or left when `left`.
std::shared_ptr<engine::render::Texture> Arrow(bool left);
// A soft white glow fading to transparent.
std::shared_ptr<engine::render::Texture> Glow();

}  // namespace doorzone::UiIcons
