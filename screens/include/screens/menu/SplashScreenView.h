#pragma once

#include <simpleui/UiView.h>

namespace doorzone {

// The title card shown while the game starts.
class SplashScreenView : public SimpleUi::UiView {};

}  // namespace doorzone
