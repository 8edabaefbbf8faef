#pragma once

#include <engine/render/MeshData.h>

#include <glm/vec3.hpp>

namespace doorzone::content {

enum class BuildingStyle {
    // A shop window and door under a striped awning and a sign band, flats over it.
    Shop,
    // A row of narrow houses with pitched roofs, each its own colour and door.
    Terrace,
    // A block of flats, balconies stacked up its front.
    Flats,
    // A detached house with a door under a porch roof.
    House,
};

// A building whose front faces the road (x = 0): `base` is the middle of its footprint on the ground,
// `size` its full extent (x across the road, z along it). `variant` picks its colours. Only the front and
// the roof carry detail: the follow camera sees nothing else.
void StreetBuilding(engine::render::MeshData& m, BuildingStyle style, glm::vec3 base, glm::vec3 size,
                    int variant);

}  // namespace doorzone::content
