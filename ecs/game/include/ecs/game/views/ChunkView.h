#pragma once

#include <ecs/game/views/IChunkLayouts.h>
#include <ecs/game/views/LinkableView.h>

#include <memory>

namespace doorzone {

// A road chunk. Its template holds the alternative road layouts as inactive children, or none until
// linking builds the one it picks from `layouts`.
class ChunkView : public LinkableView {
  public:
    std::shared_ptr<const IChunkLayouts> layouts;

    // Stores the entity, moves the object under "[CHUNKS]" (world position kept) and activates one child
    // picked at random (with `layouts`, built then; a chunk linked again keeps the layout it shows).
    void Link(engine::ecs::Entity entity) override;
};

}  // namespace doorzone
