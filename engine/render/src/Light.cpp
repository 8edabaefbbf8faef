/*
 * Maintains the list that All returns: lights are added when enabled and taken out when disabled.
 */
#include <engine/render/Light.h>

#include "Registry.h"

namespace engine::render {

const std::vector<Light*>& Light::All() {
    return detail::Registry<Light>::Items();
}

void Light::OnEnable() {
    detail::Registry<Light>::Add(this);
}

void Light::OnDisable() {
    detail::Registry<Light>::Remove(this);
}

}  // namespace engine::render
