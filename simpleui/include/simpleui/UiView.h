#pragma once

#include <vector>

#include <engine/core/Behaviour.h>
#include <engine/di/Injection.h>

#include <simpleui/IUiElement.h>

namespace engine::core {
class Transform;
}

namespace SimpleUi {

// A user-interface object driven by one controller.
class IUiView {
  public:
    virtual ~IUiView() = default;
    virtual bool IsShow() const = 0;
    virtual void Show() = 0;
    virtual void Hide() = 0;
    virtual std::vector<IUiElement*> GetUiElements() = 0;
    virtual void SetOrder(int index) = 0;
    virtual void SetParent(engine::core::Transform* parent) = 0;
    virtual void Destroy() = 0;
};

// Behaviour base of every view: showing and hiding (de)activate its scene object.
class UiView : public engine::core::Behaviour, public IUiView {
  public:
    using Interfaces = engine::di::Interfaces<IUiView>;

    // False until shown.
    bool IsShow() const override { return _isShow; }
    // Activates the object, then OnShow().
    void Show() override;
    // Deactivates the object, then OnHide().
    void Hide() override;
    // Every IUiElement on the object and its active descendants, in hierarchy order.
    std::vector<IUiElement*> GetUiElements() override;
    // Order 0 is the last sibling (drawn on top), 1 the one below it, and so on; nothing without a parent.
    void SetOrder(int index) override;
    // Re-parents without keeping the world position.
    void SetParent(engine::core::Transform* parent) override;
    // Destroys the object (at the end of the frame).
    void Destroy() override;

  protected:
    virtual void OnShow() {}
    virtual void OnHide() {}

  private:
    bool _isShow = false;
};

}  // namespace SimpleUi
