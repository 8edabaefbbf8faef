#pragma once

#include <engine/core/Behaviour.h>

namespace engine::core {
class GameObject;
}

namespace engine::ui {

// Settings shared by everything below an object: an alpha that multiplies every graphic's alpha, whether
// selectables below may be used, and whether graphics below receive pointer hits. Groups up the chain
// combine (alphas multiply, any `false` wins) until a group that ignores its parents. Only groups that are
// enabled on active objects count.
class CanvasGroup : public core::Behaviour {
  public:
    float alpha() const { return alpha_; }
    // Clamped to 0..1.
    void SetAlpha(float alpha);
    bool interactable() const { return interactable_; }
    // Selectables below re-evaluate their state (a disabled colour shows at once).
    void SetInteractable(bool interactable);
    bool blocksRaycasts() const { return blocksRaycasts_; }
    void SetBlocksRaycasts(bool blocks) { blocksRaycasts_ = blocks; }
    bool ignoreParentGroups() const { return ignoreParentGroups_; }
    void SetIgnoreParentGroups(bool ignore);

    // Combined alpha of the groups on `object` and above it.
    static float EffectiveAlpha(const core::GameObject& object);
    // False when a group on `object` or above it turns interaction off.
    static bool AllowsInteraction(const core::GameObject& object);
    // False when a group on `object` or above it lets pointer hits pass through.
    static bool AllowsRaycasts(const core::GameObject& object);

  protected:
    void OnEnable() override;
    void OnDisable() override;

  private:
    void NotifySelectables();

    float alpha_ = 1.0f;
    bool interactable_ = true;
    bool blocksRaycasts_ = true;
    bool ignoreParentGroups_ = false;
};

}  // namespace engine::ui
