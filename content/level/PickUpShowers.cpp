#include "PickUpShowers.h"

#include <engine/core/GameObject.h>
#include <engine/render/Color.h>

namespace doorzone::content {
namespace {

PickUpShowers* current = nullptr;

}  // namespace

PickUpShowers* PickUpShowers::Current() {
    return current;
}

void PickUpShowers::Awake() {
    current = this;
    for (auto& shower : showers_) {
        // Made inactive: an enabled system plays at once, which draws from the game's random numbers.
        engine::core::GameObject& object = engine::core::GameObject::Create("PickUpShower", &transform());
        object.SetActive(false);
        auto& particles = object.AddComponent<engine::render::ParticleSystem>();
        particles.playOnEnable = false;
        particles.burstCount = 36;
        particles.speed = {3.0f, 6.5f};
        particles.lifetime = {0.45f, 0.8f};
        particles.startSize = 0.4f;
        particles.endSize = 0.05f;
        particles.startColor = engine::render::Rgba(255, 222, 70);
        particles.endColor = engine::render::Color(0.4f, 0.85f, 0.4f, 0.0f);
        particles.gravity = {0.0f, -7.0f, 0.0f};
        // Two bursts: a take may come while the shower's last one still falls.
        particles.Reserve(2 * static_cast<std::size_t>(particles.burstCount));
        object.SetActive(true);
        shower = &particles;
    }
}

void PickUpShowers::OnDestroy() {
    if (current == this) {
        current = nullptr;
    }
}

void PickUpShowers::PlayAt(const glm::vec3& position) {
    engine::render::ParticleSystem* shower = showers_[next_];
    next_ = (next_ + 1) % kShowers;
    if (shower == nullptr) {
        return;
    }
    shower->transform().SetPosition(position);
    shower->Play();
}

}  // namespace doorzone::content
