#pragma once

#include <ecs/game/views/LinkableView.h>

namespace doorzone {

// A road chunk. Its template holds the alternative road layouts as inactive children; linking shows one.
class ChunkView : public LinkableView {
  public:
    // Stores the entity, moves the object under "[CHUNKS]" (world position kept) and activates one child
    // picked at random.
    void Link(engine::ecs::Entity entity) override;
};

}  // namespace doorzone
