#pragma once

#include "TweenCore.h"

#include <functional>
#include <memory>
#include <vector>

namespace engine::tween::detail {

// A timeline of nested tweens and callbacks. The sequence's ease maps its own time before the nested
// items are placed, so it shapes the whole timeline on top of each item's ease.
class SequenceCore final : public TweenCore {
  public:
    SequenceCore();

    bool TargetsAlive() const override;

    // Places `tween` (not started, not nested, finite) so that its delay starts at `at`; its delay becomes
    // part of the placement. Returns false, logged, when the tween can't be added.
    bool Insert(double at, const std::shared_ptr<TweenCore>& tween);
    void InsertCallback(double at, std::function<void()> callback);
    void AppendInterval(double seconds);
    // Whether items may still be added (the sequence has not run and is not itself nested).
    bool Open(const char* operation) const;

    double end() const { return duration; }
    double lastInsertTime() const { return lastInsert_; }

  protected:
    void Startup() override {}
    void Apply(double loopTime, int loopIndex) override;
    void Rewind() override;
    void KillContents() override;

  private:
    struct Item {
        double start;
        double end;
        std::shared_ptr<TweenCore> tween;
        std::function<void()> callback;
        // Local time the item was last placed at; negative while not reached.
        double at = -1.0;
    };

    void MoveTo(double time);
    void Forward(double to);
    void Backward(double to);

    // Pooled: a sequence is made and grown in the frame that starts it.
    std::vector<Item, engine::core::PoolAllocator<Item>> items_;
    double lastInsert_ = 0.0;
    int appliedLoop_ = 0;
    double appliedTime_ = 0.0;
};

}  // namespace engine::tween::detail
