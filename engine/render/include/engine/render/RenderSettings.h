#pragma once

#include <engine/render/Color.h>

namespace engine::render {

// Look of the world shared by every camera. Defaults give a bright, soft casual-game look.
struct RenderSettings {
    // Hemisphere ambient: surfaces facing up get the sky colour, facing down the ground colour.
    Color ambientSky{0.46f, 0.50f, 0.58f, 1.0f};
    Color ambientGround{0.27f, 0.25f, 0.23f, 1.0f};
    // Sky gradient painted by cameras whose clear flags are Skybox; below the horizon it fades to skyBottom.
    Color skyTop{0.36f, 0.62f, 0.93f, 1.0f};
    Color skyHorizon{0.86f, 0.92f, 0.98f, 1.0f};
    Color skyBottom{0.66f, 0.72f, 0.76f, 1.0f};
    // Linear distance fog towards the horizon colour; off when fogEnd <= fogStart.
    bool fog = true;
    float fogStart = 40.0f;
    float fogEnd = 160.0f;
    Color fogColor{0.86f, 0.92f, 0.98f, 1.0f};
    // Height of the ground that shadow blobs are laid on.
    float shadowGroundHeight = 0.0f;
};

}  // namespace engine::render
