#pragma once

#include <engine/core/Behaviour.h>
#include <engine/render/ParticleSystem.h>

#include <array>
#include <cstddef>

#include <glm/vec3.hpp>

namespace doorzone::content {

// The gold and green showers of taken pick-ups: a few, made with the game scene and shared by every pick-up,
// so neither the thousands of pick-ups of a long level nor a take in a riding frame makes any. A take plays
// the next one in turn where the pick-up was; a shower lasts under a second, long before its turn comes
// again.
class PickUpShowers : public engine::core::Behaviour {
  public:
    static constexpr std::size_t kShowers = 4;

    // The scene's showers, or nullptr in a scene without them.
    static PickUpShowers* Current();

    void PlayAt(const glm::vec3& position);

  protected:
    void Awake() override;
    void OnDestroy() override;

  private:
    std::array<engine::render::ParticleSystem*, kShowers> showers_{};
    std::size_t next_ = 0;
};

}  // namespace doorzone::content
