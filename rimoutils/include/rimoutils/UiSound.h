#pragma once

#include <string>
#include <vector>

namespace engine::core {
class Behaviour;
}

namespace RimoUtils {

// The mark on a control field of a UI-sound playable: the interface clip its clicks play.
struct UiSoundAttribute {
    std::string Clip;
};

// One marked field as a playable lists it: the field's name (for errors), the mark and the field's value.
struct UiSoundField {
    std::string name;
    UiSoundAttribute attribute;
    engine::core::Behaviour* control = nullptr;
};

// An object whose controls click with interface sounds. C++ has no field reflection, so the playable lists
// its marked fields itself; unmarked fields simply stay out of the list.
class IRimoUiSoundPlayable {
  public:
    virtual ~IRimoUiSoundPlayable() = default;
    virtual std::vector<UiSoundField> UiSoundFields() = 0;
};

}  // namespace RimoUtils
