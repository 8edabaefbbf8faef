#pragma once

#include <cstdint>
#include <vector>

namespace engine::render::detail {

// Ids of meshes and textures that died while the renderer held GPU copies of them; the renderer drains
// these once a frame with its context current.
struct GpuReleaseQueue {
    std::vector<std::uint64_t> meshes;
    std::vector<std::uint64_t> textures;

    static GpuReleaseQueue& Instance();
    static std::uint64_t NextId();
};

}  // namespace engine::render::detail
