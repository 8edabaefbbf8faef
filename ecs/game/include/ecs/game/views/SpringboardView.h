/*
 * Gives springboards a type of their own, so that InstantiateSystem can recognise them by cast.
 */
#pragma once

#include <ecs/game/views/InteractableView.h>

namespace doorzone {

class SpringboardView : public InteractableView {};

}  // namespace doorzone
