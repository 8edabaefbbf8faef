#pragma once

#include <cstddef>
#include <vector>

#include <glm/vec2.hpp>
#include <glm/vec3.hpp>

#include <engine/core/Behaviour.h>
#include <engine/render/FrameScene.h>

namespace engine::render {

// Bursts of soft round particles flying out from the object's position, coloured and sized over their
// life (a firework). Simulated in world space in the Update stage; random values come from the engine's
// effects generator, so a seeded run repeats and particles never shift gameplay's draws.
class ParticleSystem : public core::Behaviour {
  public:
    struct Particle {
        glm::vec3 position{0.0f};
        glm::vec3 velocity{0.0f};
        float age = 0.0f;
        float lifetime = 1.0f;
    };

    // Particles per burst.
    int burstCount = 60;
    // Seconds between bursts while playing; 0 gives a single burst per Play.
    float repeatInterval = 0.0f;
    // Seconds bursts keep coming after Play when repeating; 0 repeats until Stop.
    float duration = 0.0f;
    glm::vec2 lifetime{0.9f, 1.5f};
    glm::vec2 speed{3.0f, 6.0f};
    float startSize = 0.35f;
    float endSize = 0.05f;
    Color startColor{1.0f};
    Color endColor{1.0f, 1.0f, 1.0f, 0.0f};
    glm::vec3 gravity{0.0f, -4.0f, 0.0f};
    // Fraction of speed lost per second.
    float drag = 0.6f;
    bool playOnEnable = true;
    // Tints every particle (the material's texture is not used).
    Material material;

    // Starts playing: one burst now, more every repeatInterval.
    void Play();
    // Stops new bursts; with `clear` also removes the live particles.
    void Stop(bool clear = false);
    // Adds `count` particles at once, whether playing or not.
    void Emit(int count);
    // Room for this many live particles, so bursts up to it allocate nothing.
    void Reserve(std::size_t count) { particles_.reserve(count); }
    bool IsPlaying() const { return playing_; }
    // True while playing or while particles are alive.
    bool IsAlive() const { return playing_ || !particles_.empty(); }
    const std::vector<Particle>& Particles() const { return particles_; }
    // Colour and size of a particle at its age, as drawn.
    Color ColorOf(const Particle& particle) const;
    float SizeOf(const Particle& particle) const;
    // Advances the simulation by `dt` seconds (Update does this with the frame time).
    void Simulate(float dt);

    // Enabled particle systems, in the order they were enabled.
    static const std::vector<ParticleSystem*>& All();

  protected:
    void OnEnable() override;
    void OnDisable() override;
    void Update() override;

  private:
    std::vector<Particle> particles_;
    bool playing_ = false;
    float playTime_ = 0.0f;
    float nextBurst_ = 0.0f;
};

}  // namespace engine::render
