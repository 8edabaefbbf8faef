/*
 * Gives one linked view its own type; Entity stays null until Link.
 */
#pragma once

#include <ecs/game/views/LinkableView.h>

namespace doorzone {

class CameraView : public LinkableView {};

}  // namespace doorzone
