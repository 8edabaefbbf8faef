#pragma once

#include <algorithm>
#include <vector>

#include <simpleui/UiCollectionBase.h>

namespace SimpleUi {

// Item views in creation order; removing or clearing destroys them.
template <class TView>
class UiListCollectionBase : public UiCollectionBase<TView>, public virtual IUiListCollectionBase<TView> {
  public:
    int Count() const override { return static_cast<int>(_views.size()); }
    std::vector<TView*> Views() const override { return this->Live(_views); }
    // Destroys every view, then empties the list.
    void Clear() override {
        for (const auto& view : _views) {
            if (view) {
                view->Destroy();
            }
        }
        _views.clear();
    }
    // Throws std::out_of_range outside [0, Count) and std::logic_error for a view destroyed elsewhere.
    TView& operator[](int index) const override {
        this->CheckIndex(index, _views.size());
        return this->Alive(_views[static_cast<std::size_t>(index)]);
    }
    void Remove(TView& view) override {
        const auto found = std::find(_views.begin(), _views.end(), &view);
        RemoveAt(found == _views.end() ? -1 : static_cast<int>(found - _views.begin()));
    }
    // Destroys the view at `index`, then removes it.
    void RemoveAt(int index) override {
        this->CheckIndex(index, _views.size());
        if (TView* view = _views[static_cast<std::size_t>(index)].Get()) {
            view->Destroy();
        }
        _views.erase(_views.begin() + index);
    }

  protected:
    void OnCreated(TView& view) override {
        UiCollectionBase<TView>::OnCreated(view);
        _views.emplace_back(&view);
    }

    std::vector<engine::core::Ref<TView>> _views;
};

// A list collection whose Create(params...) makes a new view and parametrises it with exactly those.
template <class TView, class... TParams>
class UiListCollection : public UiListCollectionBase<TView>,
                         public virtual IUiListCollection<TView, TParams...> {
  public:
    TView& Create(TParams... params) override {
        TView& view = this->NewView();
        this->template ParametrizeView<TParams...>(view, params...);
        this->OnCreated(view);
        return view;
    }
};

// A list collection grown and shrunk by Resize; shrinking drops the oldest views.
template <class TView>
class UiResizableListCollection : public UiListCollectionBase<TView>,
                                  public virtual IUiResizableListCollectionBase<TView> {
  public:
    // Creates views at the end or removes them from the front until Count equals `size`. A negative size is
    // a caller error, raised (std::out_of_range) once every view is gone.
    void Resize(int size) override {
        while (this->Count() < size) {
            InternalCreate();
        }
        while (this->Count() > size || size < 0) {
            this->RemoveAt(0);
        }
    }

  private:
    void InternalCreate() { this->OnCreated(this->NewView()); }
};

}  // namespace SimpleUi
