#pragma once

#include <simpleui/UiView.h>

namespace doorzone {

// Its first child is the side-swipe hint, its second child the tap hint.
class EducationView : public SimpleUi::UiView {};

}  // namespace doorzone
