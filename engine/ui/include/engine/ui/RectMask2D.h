#pragma once

#include <engine/core/Behaviour.h>

namespace engine::ui {

// Clips the drawing of everything below it, and pointer hits on it, to its own rectangle (the window-axis
// bounds of it). Masks nest: inside two masks only their overlap shows. A scroll rect's viewport carries one.
class RectMask2D : public core::Behaviour {};

}  // namespace engine::ui
