/*
 * Gives a view its identity and its end through the scene object it sits on.
 */
#include <ecs/game/views/LinkableView.h>

#include <engine/core/GameObject.h>

namespace doorzone {

std::int32_t LinkableView::Hash() const {
    return transform().InstanceId();
}

// EcsFilterExt::TryGetLinkOf compares this with a game object's id, so it must not be the
// transform's.
std::int32_t LinkableView::InstanceId() const {
    return gameObject().InstanceId();
}

void LinkableView::DestroyObject() {
    engine::core::Destroy(gameObject());
}

}  // namespace doorzone
