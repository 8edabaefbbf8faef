#include <engine/rx/CompositeDisposable.h>
#include <engine/rx/Disposable.h>

namespace engine::rx {

namespace {

class ActionDisposable final : public IDisposable {
  public:
    explicit ActionDisposable(std::function<void()> action) : action_(std::move(action)) {}

    void Dispose() override {
        // Moved out first so a re-entrant Dispose from inside the action finds nothing to run.
        auto action = std::move(action_);
        action_ = nullptr;
        if (action) {
            action();
        }
    }

  private:
    std::function<void()> action_;
};

}  // namespace

Disposable Disposable::Create(std::function<void()> action) {
    return Disposable(std::make_shared<ActionDisposable>(std::move(action)));
}

void CompositeDisposable::Add(Disposable item) {
    if (disposed_) {
        item.Dispose();
        return;
    }
    items_.push_back(std::move(item));
}

void CompositeDisposable::Dispose() {
    disposed_ = true;
    Clear();
}

void CompositeDisposable::Clear() {
    // Items disposed here may add to or clear this composite; work on a detached list.
    auto items = std::move(items_);
    items_.clear();
    for (const auto& item : items) {
        item.Dispose();
    }
}

void SerialDisposable::Set(Disposable next) {
    if (disposed_) {
        next.Dispose();
        return;
    }
    auto previous = std::move(current_);
    current_ = std::move(next);
    previous.Dispose();
}

void SerialDisposable::Dispose() {
    disposed_ = true;
    auto previous = std::move(current_);
    current_ = Disposable();
    previous.Dispose();
}

}  // namespace engine::rx
