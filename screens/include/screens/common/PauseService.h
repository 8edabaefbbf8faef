#pragma once

#include <engine/di/Injection.h>
#include <engine/di/Roles.h>

namespace doorzone {

class IPauseService {
  public:
    virtual ~IPauseService() = default;
    // True freezes the running level; false resumes it.
    virtual void PauseGame(bool value) = 0;
    virtual bool IsPaused() const = 0;
};

// Freezes the level by setting the engine's time scale to 0: gameplay, physics, scaled tweens and timers
// stop, while tweens and timers in unscaled time (the menus' fades) keep running. The scale in force before
// the pause comes back on resume and when the context ends, so a level left while paused does not leave
// the next scene frozen.
class PauseService final : public IPauseService, public engine::di::IDisposable {
  public:
    using Interfaces = engine::di::Interfaces<IPauseService>;

    void PauseGame(bool value) override;
    bool IsPaused() const override { return _paused; }
    void Dispose() override;

  private:
    bool _paused = false;
    float _resumeScale = 1.0f;
};

}  // namespace doorzone
