/*
 * Instantiates the slider template for Selectable, so its code is emitted here.
 */
#include <engine/ui/Slider.h>

namespace engine::ui {

template class SliderBase<Selectable>;

}  // namespace engine::ui
