/*
 * Throws out particles in bursts and moves them until their lifetimes run out. OnEnable lists the
 * system for All() and may start it; Update passes the frame time to Simulate, which moves and
 * expires the live particles before it fires the bursts that have come due. Play resets playTime_
 * and nextBurst_, the clock Simulate runs on. Stopping ends new bursts but lets live particles
 * finish, unless Stop is told to clear them.
 */
#include <engine/render/ParticleSystem.h>

#include <algorithm>
#include <cmath>
#include <random>

#include <glm/common.hpp>
#include <glm/geometric.hpp>
#include <glm/gtc/constants.hpp>

#include <engine/core/Engine.h>
#include <engine/core/GameObject.h>
#include <engine/core/Time.h>

#include "Registry.h"

namespace engine::render {

namespace {

// Takes the bounds in either order, so {3, 1} acts as {1, 3}. The distribution excludes its upper
// end; nudging that to the next float makes hi itself reachable.
float Uniform(std::mt19937& random, glm::vec2 range) {
    const float lo = std::min(range.x, range.y);
    const float hi = std::max(range.x, range.y);
    return std::uniform_real_distribution<float>(lo, std::nextafter(hi, hi + 1.0f))(random);
}

}  // namespace

void ParticleSystem::Play() {
    playing_ = true;
    playTime_ = 0.0f;
    nextBurst_ = repeatInterval;
    Emit(burstCount);
    // Without a positive interval there is just this one burst. Staying in play would send
    // Simulate into a loop whose nextBurst_ never moves forward.
    if (repeatInterval <= 0.0f) {
        playing_ = false;
    }
}

void ParticleSystem::Stop(bool clear) {
    playing_ = false;
    if (clear) {
        particles_.clear();
    }
}

void ParticleSystem::Emit(int count) {
    std::mt19937& random = core::Engine::Current().effectsRandom();
    const glm::vec3 origin = transform().position();
    for (int i = 0; i < count; ++i) {
        // Uniform directions on the sphere.
        const float z = Uniform(random, {-1.0f, 1.0f});
        const float a = Uniform(random, {0.0f, glm::two_pi<float>()});
        const float r = std::sqrt(std::max(0.0f, 1.0f - z * z));
        const glm::vec3 direction(r * std::cos(a), r * std::sin(a), z);
        Particle p;
        p.position = origin;
        p.velocity = direction * Uniform(random, speed);
        // The floor keeps the divisions by lifetime in ColorOf and SizeOf away from zero.
        p.lifetime = std::max(0.01f, Uniform(random, lifetime));
        particles_.push_back(p);
    }
}

Color ParticleSystem::ColorOf(const Particle& particle) const {
    const float t = std::clamp(particle.age / particle.lifetime, 0.0f, 1.0f);
    return glm::mix(startColor, endColor, t) * material.color;
}

float ParticleSystem::SizeOf(const Particle& particle) const {
    const float t = std::clamp(particle.age / particle.lifetime, 0.0f, 1.0f);
    return startSize + (endSize - startSize) * t;
}

void ParticleSystem::Simulate(float dt) {
    if (dt <= 0.0f) {
        return;
    }
    // Drag 2 over 0.1 s keeps 0.8 of the velocity; the clamp stops a long step from reversing it.
    const float keep = std::max(0.0f, 1.0f - drag * dt);
    for (Particle& p : particles_) {
        p.velocity = p.velocity * keep + gravity * dt;
        p.position += p.velocity * dt;
        p.age += dt;
    }
    std::erase_if(particles_, [](const Particle& p) { return p.age >= p.lifetime; });
    if (!playing_) {
        return;
    }
    playTime_ += dt;
    if (duration > 0.0f && playTime_ >= duration) {
        playing_ = false;
        return;
    }
    // One long step can owe several bursts: with an interval of 0.5, reaching 1.2 s from zero
    // fires those of 0.5 and 1.0.
    while (playing_ && playTime_ >= nextBurst_) {
        Emit(burstCount);
        nextBurst_ += repeatInterval;
    }
}

const std::vector<ParticleSystem*>& ParticleSystem::All() {
    return detail::Registry<ParticleSystem>::Items();
}

void ParticleSystem::OnEnable() {
    detail::Registry<ParticleSystem>::Add(this);
    if (playOnEnable) {
        Play();
    }
}

void ParticleSystem::OnDisable() {
    detail::Registry<ParticleSystem>::Remove(this);
    Stop(true);
}

void ParticleSystem::Update() {
    Simulate(core::Time::deltaTime());
}

}  // namespace engine::render
