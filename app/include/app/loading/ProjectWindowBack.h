#pragma once

#include <rimoutils/SceneLoadingProcessor/Process.h>

#include <engine/di/SignalBus.h>

#include <functional>

namespace doorzone {

// The black screen as a step. Made with isShow true it opens the black-screen window on the Project layer at
// once; as a step it fades in over a second and finishes when the screen is opaque. With isShow false the
// step starts the fade-out and finishes on the next frame (the screen closes its own window when the fade
// ends).
class ProjectWindowBack : public RimoUtils::SceneLoadingProcessor::Process {
  public:
    static constexpr float kDuration = 1.0f;

    explicit ProjectWindowBack(engine::di::SignalBus& signalBus, bool isShow = false);

    void Do(std::function<void()> onComplete) override;

  private:
    engine::di::SignalBus& _signalBus;
    bool _isShow;
};

}  // namespace doorzone
