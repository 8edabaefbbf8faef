/*
 * A distinct trigger view type; entering colliders do nothing until SetTriggerAction supplies a
 * callback.
 */
#pragma once

#include <ecs/game/views/InteractableView.h>

namespace doorzone {

class RampView : public InteractableView {};

}  // namespace doorzone
