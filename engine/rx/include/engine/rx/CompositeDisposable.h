#pragma once

#include <cstddef>
#include <vector>

#include <engine/rx/Disposable.h>

namespace engine::rx {

// A set of disposables released together. After Dispose, anything added is disposed at once.
// Not copyable: hold it as a member and let AddTo hand it subscriptions.
class CompositeDisposable final : public IDisposable {
  public:
    CompositeDisposable() = default;
    CompositeDisposable(const CompositeDisposable&) = delete;
    CompositeDisposable& operator=(const CompositeDisposable&) = delete;
    ~CompositeDisposable() override = default;

    // Adds item; disposes it immediately when this composite is already disposed.
    void Add(Disposable item);
    // Disposes every item (in adding order) and marks the composite disposed.
    void Dispose() override;
    // Disposes every item but keeps the composite usable.
    void Clear();
    // Number of items held.
    std::size_t Count() const { return items_.size(); }
    bool IsDisposed() const { return disposed_; }

  private:
    std::vector<Disposable> items_;
    bool disposed_ = false;
};

// Holds one disposable at a time; replacing it disposes the previous one.
class SerialDisposable final : public IDisposable {
  public:
    SerialDisposable() = default;
    SerialDisposable(const SerialDisposable&) = delete;
    SerialDisposable& operator=(const SerialDisposable&) = delete;
    ~SerialDisposable() override = default;

    // Disposes the held item and holds next instead (disposed at once when this is already disposed).
    void Set(Disposable next);
    const Disposable& Get() const { return current_; }
    // Disposes the held item; later Sets dispose their argument at once.
    void Dispose() override;
    bool IsDisposed() const { return disposed_; }

  private:
    Disposable current_;
    bool disposed_ = false;
};

}  // namespace engine::rx
