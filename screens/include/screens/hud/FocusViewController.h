#pragma once

#include <screens/hud/FocusView.h>

#include <engine/core/GameObject.h>
#include <engine/core/Ref.h>
#include <engine/di/Roles.h>
#include <engine/render/Camera.h>

#include <simpleui/UiController.h>

#include <functional>
#include <vector>

namespace doorzone {

class IFocusViewController {
  public:
    virtual ~IFocusViewController() = default;
    // Lifts `object` above the dimmed backdrop (still clickable). The first object fades the backdrop in
    // and calls `done` at the end; later ones never call it.
    virtual void Focus(engine::core::GameObject& object, std::function<void()> done) = 0;
    // Puts `object` back; the last one fades the backdrop out and then hides the overlay.
    virtual void Unfocus(engine::core::GameObject& object) = 0;
    virtual void UnfocusAll() = 0;
};

// Dims the screen behind chosen objects, for screens that point at something.
class FocusViewController : public SimpleUi::UiController<FocusView>,
                            public IFocusViewController,
                            public engine::di::IInitializable {
  public:
    using Interfaces =
        engine::di::Interfaces<SimpleUi::UiController<FocusView>::Interfaces, IFocusViewController>;

    void Inject(engine::di::Injector& in) override;
    // The overlay renders with the game camera and starts hidden.
    void Initialize() override;

    void Focus(engine::core::GameObject& object, std::function<void()> done) override;
    void Unfocus(engine::core::GameObject& object) override;
    void UnfocusAll() override;

    std::size_t FocusedCount() const { return _inFocusObjects.size(); }

  private:
    void SetOverlayActive(bool active);

    engine::render::Camera* _gameCamera = nullptr;
    std::vector<engine::core::Ref<engine::core::GameObject>> _inFocusObjects;
    int _indexOrder = 1;
};

}  // namespace doorzone
