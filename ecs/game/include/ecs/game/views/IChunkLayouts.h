#pragma once

#include <engine/core/GameObject.h>
#include <engine/core/Transform.h>

#include <cstddef>

namespace doorzone {

// Builds the road layout a chunk shows, and only that one: a long level spawns thousands of chunks.
class IChunkLayouts {
  public:
    virtual ~IChunkLayouts() = default;

    virtual std::size_t LayoutCount() const = 0;
    // Builds layout `index` under `chunk`, switched off.
    virtual engine::core::GameObject& BuildLayout(engine::core::Transform& chunk,
                                                  std::size_t index) const = 0;
};

}  // namespace doorzone
