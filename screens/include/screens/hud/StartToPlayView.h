/*
 * Holds the button whose clicks StartToPlayViewController turns into the start of the ride.
 */
#pragma once

#include <engine/core/Ref.h>

#include <simpleui/CustomButton.h>
#include <simpleui/UiView.h>

namespace doorzone {

class StartToPlayView : public SimpleUi::UiView {
  public:
    engine::core::Ref<SimpleUi::CustomButton> StartToPlay;
};

}  // namespace doorzone
