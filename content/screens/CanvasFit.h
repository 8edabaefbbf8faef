#pragma once

#include <engine/core/Behaviour.h>

namespace doorzone {

// Keeps the whole 540 x 960 reference visible on a canvas with a CanvasScaler: windows narrower than the
// reference match its width, wider ones its height, so nothing is cut off in any window shape.
class CanvasFit : public engine::core::Behaviour {
  protected:
    void Awake() override { Fit(); }
    void Update() override { Fit(); }

  private:
    void Fit();
};

}  // namespace doorzone
