#pragma once

#include <algorithm>
#include <stdexcept>
#include <vector>

#include <simpleui/UiCollectionBase.h>

namespace SimpleUi {

// Live views plus a pool of idle ones: Despawn hides a view for reuse instead of destroying it.
template <class TView>
class UiPooledCollectionBase : public UiCollectionBase<TView>, public virtual IUiPooledCollectionBase<TView> {
  public:
    int Count() const override { return static_cast<int>(_views.size()); }
    std::vector<TView*> Views() const override { return this->Live(_views); }
    // Despawns the first live view until none is left.
    void Clear() override {
        while (!_views.empty()) {
            if (TView* view = _views.front().Get()) {
                Despawn(*view);
            } else {
                _views.erase(_views.begin());
            }
        }
    }
    // Takes the view out of the live list, hides it, calls OnDespawn and puts it in the pool. Throws
    // std::out_of_range for a view that is not live here.
    void Despawn(TView& view) override {
        const auto found = std::find(_views.begin(), _views.end(), &view);
        if (found == _views.end()) {
            throw std::out_of_range("[UiPooledCollection] The view is not live in '" +
                                    this->gameObject().name() + "'");
        }
        _views.erase(found);
        view.Hide();
        OnDespawn(view);
        _pool.emplace_back(&view);
    }

  protected:
    virtual void OnDespawn(TView& view) { (void)view; }

    void OnCreated(TView& view) override {
        UiCollectionBase<TView>::OnCreated(view);
        _views.emplace_back(&view);
    }

    // The first idle view (first despawned first), or a new copy when the pool is empty.
    TView& Obtain() {
        while (!_pool.empty()) {
            TView* pooled = _pool.front().Get();
            _pool.erase(_pool.begin());
            if (pooled != nullptr) {
                return *pooled;
            }
        }
        return this->NewView();
    }

    // Views destroyed elsewhere read empty and are skipped.
    std::vector<engine::core::Ref<TView>> _pool;
    std::vector<engine::core::Ref<TView>> _views;
};

template <class TView, class... TParams>
class UiPooledCollection : public UiPooledCollectionBase<TView>,
                           public virtual IUiPooledCollection<TView, TParams...> {
  public:
    TView& Create(TParams... params) override {
        TView& view = this->Obtain();
        this->template ParametrizeView<TParams...>(view, params...);
        this->OnCreated(view);
        return view;
    }
};

}  // namespace SimpleUi
