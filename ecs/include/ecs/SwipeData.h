#pragma once

namespace doorzone {

// A horizontal swipe; Direction true points towards positive x.
struct SwipeData {
    bool Direction = false;
};

}  // namespace doorzone
