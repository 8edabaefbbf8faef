#include <engine/core/Behaviour.h>
#include <engine/core/GameObject.h>
#include <engine/rx/CompositeDisposable.h>
#include <engine/rx/Disposable.h>

namespace engine::rx {

namespace {

// Ends an object's subscriptions. Disposing in the destructor as well covers objects that never woke
// (they get no OnDestroy) yet die with their scene.
class LifetimeDisposables final : public core::Behaviour {
  public:
    ~LifetimeDisposables() override { disposables_.Dispose(); }
    void Add(const Disposable& item) { disposables_.Add(item); }

  protected:
    void OnDestroy() override { disposables_.Dispose(); }

  private:
    CompositeDisposable disposables_;
};

}  // namespace

Disposable Disposable::AddTo(core::GameObject& object) const {
    auto* holder = object.GetComponent<LifetimeDisposables>();
    if (holder == nullptr) {
        holder = &object.AddComponent<LifetimeDisposables>();
    }
    holder->Add(*this);
    return *this;
}

Disposable Disposable::AddTo(const core::Behaviour& behaviour) const {
    return AddTo(behaviour.gameObject());
}

}  // namespace engine::rx
