/*
 * Ties a behaviour to its owner object and keeps the engine's lifecycle lists in step with it. The
 * owner is picked up during construction, enabling is passed on to Lifecycle, and destruction
 * removes what is still listed.
 */
#include <engine/core/Behaviour.h>
#include <engine/core/Engine.h>

#include "Lifecycle.h"

#include <cassert>

namespace engine::core {

Behaviour::Behaviour() : gameObject_(detail::Lifecycle::TakeConstructingOwner()) {}

Behaviour::~Behaviour() {
    // Only a behaviour still listed or awaiting Start needs Forget. TryCurrent is used because
    // Current would throw in a destructor when no engine is alive.
    if (updateIndex_ >= 0 || lateUpdateIndex_ >= 0 || pendingStart_) {
        if (Engine* engine = Engine::TryCurrent()) {
            engine->lifecycle().Forget(*this);
        }
    }
}

GameObject& Behaviour::gameObject() const {
    assert(gameObject_ != nullptr && "behaviour not created by AddComponent");
    return *gameObject_;
}

Transform& Behaviour::transform() const {
    return gameObject().transform();
}

void Behaviour::SetEnabled(bool enabled) {
    if (enabled_ == enabled) {
        return;
    }
    enabled_ = enabled;
    // Without an owner only the flag is stored.
    if (gameObject_ != nullptr) {
        Engine::Current().lifecycle().RefreshBehaviour(*this);
    }
}

bool Behaviour::isDestroyRequested() const {
    return destroyRequested_ || (gameObject_ != nullptr && gameObject_->isDestroyRequested());
}

}  // namespace engine::core
