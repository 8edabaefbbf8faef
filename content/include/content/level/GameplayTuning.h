#pragma once

#include <engine/tween/Ease.h>

namespace doorzone {

// Feel values of the ride that belong to no scene object.
struct GameplayTuning {
    // The project-wide default ease, used by every tween that names none: the lane change, a car door
    // opening, a scooter turning at a crossing. An ease-out starts at full pace, so a swipe moves the
    // bicycle in the very frame it lands, and settles softly on the new side.
    static constexpr engine::tween::Ease kDefaultEase = engine::tween::Ease::OutCubic;

    // Makes these values current on the running tween manager; call once the manager exists.
    static void Apply();
};

}  // namespace doorzone
