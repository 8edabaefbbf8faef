/*
 * Adds only a distinct type: the inherited Link just stores the entity.
 */
#pragma once

#include <ecs/game/views/LinkableView.h>

namespace doorzone {

class FinishLineView : public LinkableView {};

}  // namespace doorzone
