/*
 * Puts a newly linked chunk under the scene's chunk parent and switches on one layout drawn at
 * random. The choices are either children already in the object or, when `layouts` is set, ones it
 * builds on demand.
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
    const std::size_t children = transform().childCount();
    const int count = static_cast<int>(layouts ? layouts->LayoutCount() : children);
    const int index = engine::core::Random::Range(0, count);
    // A count of 0 has no valid index, so nothing is switched on.
    if (index >= count) {
        return;
    }
    const auto picked = static_cast<std::size_t>(index);
    if (!layouts) {
        // A chunk that already has children is not given a second built layout.
        transform().GetChild(picked).gameObject().SetActive(true);
    } else if (children == 0) {
        layouts->BuildLayout(transform(), picked).SetActive(true);
    }
}

}  // namespace doorzone
