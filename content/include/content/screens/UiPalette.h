/*
 * Gives the screens one shared set of named colours, so a value changed here changes wherever its
 * name is used. The constants are inline, so every source that includes them refers to the same
 * objects.
 */
#pragma once

#include <engine/render/Color.h>

// The one palette of the game's screens.
namespace doorzone::UiKit {

namespace Palette {
// The three backgrounds keep one blue hue and grow lighter from kNight to kPanelLight, so stacked
// surfaces stay distinguishable.
inline const engine::render::Color kNight = engine::render::Rgba(23, 30, 52);
inline const engine::render::Color kPanel = engine::render::Rgba(34, 44, 74);
inline const engine::render::Color kPanelLight = engine::render::Rgba(48, 61, 99);
// This and the next two pass a fourth component, alpha, so what lies beneath shows through: 110,
// 150 and 175 of 255 cover about 43%, 59% and 69%.
inline const engine::render::Color kShadow = engine::render::Rgba(5, 8, 20, 110);
inline const engine::render::Color kScrim = engine::render::Rgba(10, 14, 28, 150);
inline const engine::render::Color kChip = engine::render::Rgba(14, 19, 36, 175);
inline const engine::render::Color kText = engine::render::Rgba(255, 255, 255);
inline const engine::render::Color kTextMuted = engine::render::Rgba(186, 198, 226);
inline const engine::render::Color kSun = engine::render::Rgba(255, 190, 40);
// A very dark shade of kSun's own hue, for contrast against it; kMintInk and kCoralInk pair with
// their colours likewise.
inline const engine::render::Color kSunInk = engine::render::Rgba(58, 34, 0);
inline const engine::render::Color kMint = engine::render::Rgba(46, 204, 164);
inline const engine::render::Color kMintInk = engine::render::Rgba(0, 48, 38);
inline const engine::render::Color kSky = engine::render::Rgba(82, 156, 255);
inline const engine::render::Color kCoral = engine::render::Rgba(255, 94, 98);
inline const engine::render::Color kCoralInk = engine::render::Rgba(66, 6, 10);
inline const engine::render::Color kGold = engine::render::Rgba(255, 214, 64);
inline const engine::render::Color kOrange = engine::render::Rgba(255, 140, 40);
inline const engine::render::Color kRing = engine::render::Rgba(255, 255, 255);
}  // namespace Palette

}  // namespace doorzone::UiKit
