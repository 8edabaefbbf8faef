#pragma once

#include <cstdint>

namespace doorzone {

// Identifiers of cameras bound in contexts; GameCamera is the camera of the level's user-interface canvas.
enum class ECameraType : std::int32_t {
    GameCamera = 0,
    ProjectCamera = 1,
};

}  // namespace doorzone
