/*
 * Adds nothing to InteractableView but a distinct type for casts to find.
 */
#pragma once

#include <ecs/game/views/InteractableView.h>

namespace doorzone {

class ZebraCrossingView : public InteractableView {};

}  // namespace doorzone
