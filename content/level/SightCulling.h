#pragma once

#include <engine/core/Behaviour.h>

#include <cstddef>
#include <cstdint>
#include <utility>
#include <vector>

namespace doorzone::content {

class Spin;

// Pick-ups out of sight do not turn or bob: each frame the Spin behaviours beyond a stretch of road around
// the camera (past the fog's end ahead, well behind it) are switched off, and those that come into it back
// on; a Spin catches up with the time it was off, so it shows the turn it would have had. The road runs along
// +z and pick-ups stay where they were placed, so the spins are kept sorted by z and a frame only touches
// those that crossed the stretch's ends.
class SightCulling : public engine::core::Behaviour {
  public:
    // The fog ends 240 m from the camera.
    static constexpr float kAhead = 260.0f;
    static constexpr float kBehind = 40.0f;

    static void Add(Spin& spin);
    static void Remove(Spin& spin);

  protected:
    void Update() override;

  private:
    void Rebuild();
    void Switch(std::size_t from, std::size_t to, bool on);

    std::vector<std::pair<float, Spin*>> sorted_;
    std::uint64_t builtVersion_ = ~std::uint64_t{0};
    // The sorted spins now on: [on_.first, on_.second).
    std::pair<std::size_t, std::size_t> on_{0, 0};
};

}  // namespace doorzone::content
