/*
 * Puts each chunk under the scene's [CHUNKS] object as it is linked, then switches on one randomly
 * picked child.
 */
#include <ecs/game/views/ChunkView.h>

#include "ParentUnder.h"

#include <engine/core/GameObject.h>
#include <engine/core/Random.h>

namespace doorzone {

namespace {

// The scene's parent of every chunk, found once.
engine::core::Ref<engine::core::GameObject> gChunks;

}  // namespace

void ChunkView::Link(engine::ecs::Entity entity) {
    LinkableView::Link(entity);
    ParentUnder(gameObject(), "[CHUNKS]", gChunks);
    const int count = static_cast<int>(transform().childCount());
    const int index = engine::core::Random::Range(0, count);
    // A chunk without children has a count of 0, which no index from 0 up is below, so nothing is
    // activated.
    if (index < count) {
        transform().GetChild(static_cast<std::size_t>(index)).gameObject().SetActive(true);
    }
}

}  // namespace doorzone
