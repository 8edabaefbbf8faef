#pragma once

#include <engine/di/Injection.h>
#include <engine/di/Roles.h>
#include <engine/di/SignalBus.h>

namespace doorzone {

// Opens the splash window once the splash scene's window stack listens.
class SplashInitializer : public engine::di::IInitializable {
  public:
    using InjectCtor = engine::di::Ctor<engine::di::SignalBus&>;

    explicit SplashInitializer(engine::di::SignalBus& signalBus) : _signalBus(signalBus) {}

    void Initialize() override;

  private:
    engine::di::SignalBus& _signalBus;
};

}  // namespace doorzone
