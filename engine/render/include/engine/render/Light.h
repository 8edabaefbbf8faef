#pragma once

#include <vector>

#include <engine/core/Behaviour.h>
#include <engine/render/Color.h>

namespace engine::render {

// A directional light shining along its transform's forward (+z). Up to four lights count per frame.
class Light : public core::Behaviour {
  public:
    Color color{1.0f, 0.97f, 0.92f, 1.0f};
    float intensity = 0.8f;

    // Enabled lights, in the order they were enabled.
    static const std::vector<Light*>& All();

  protected:
    void OnEnable() override;
    void OnDisable() override;
};

}  // namespace engine::render
