#pragma once

#include <screens/hud/TouchpadView.h>

#include <ecs/SwipeData.h>

#include <engine/di/Injection.h>
#include <engine/ecs/World.h>

#include <rimoutils/IUiInitializable.h>

#include <simpleui/UiController.h>

namespace doorzone {

class ITouchpadViewController {
  public:
    virtual ~ITouchpadViewController() = default;
    // While false, presses, releases and swipes are dropped; drags always pass.
    virtual void SetActive(bool active) = 0;
};

// Turns the touch pad's pointer events and swipes into one-frame input entities for the gameplay systems.
// The scene's initialiser calls Initialize, then SetActive(true).
class TouchpadViewController : public SimpleUi::UiController<TouchpadView>,
                               public ITouchpadViewController,
                               public RimoUtils::IUiInitializable {
  public:
    using Interfaces = engine::di::Interfaces<SimpleUi::UiController<TouchpadView>::Interfaces,
                                              ITouchpadViewController, RimoUtils::IUiInitializable>;

    void Inject(engine::di::Injector& in) override;
    // Stores the handlers in the view and the swipe handler in its detector.
    void Initialize() override;
    void SetActive(bool active) override { _active = active; }
    bool Active() const { return _active; }

    void OnSwipe(SwipeData swipe);
    void OnPointerDown(const engine::ui::PointerEventData& eventData);
    void OnPointerUp(const engine::ui::PointerEventData& eventData);
    void OnDrag(const engine::ui::PointerEventData& eventData);

  private:
    engine::ecs::World* _world = nullptr;
    bool _active = false;
};

}  // namespace doorzone
