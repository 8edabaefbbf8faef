#pragma once

#include <algorithm>
#include <stdexcept>
#include <unordered_map>
#include <utility>
#include <vector>

#include <simpleui/UiCollectionBase.h>

namespace SimpleUi {

namespace detail {

// Storage by key: a hash table (Ordered = false) or a table that keeps insertion order.
template <class TKey, class TView, bool Ordered>
class KeyedViews {
  public:
    using Entry = std::pair<TKey, engine::core::Ref<TView>>;

    bool Add(const TKey& key, TView& view) {
        if (Contains(key)) {
            return false;
        }
        if constexpr (Ordered) {
            _ordered.emplace_back(key, &view);
        } else {
            _hashed.emplace(key, &view);
        }
        return true;
    }
    bool Contains(const TKey& key) const { return Find(key) != nullptr; }
    const engine::core::Ref<TView>* Find(const TKey& key) const {
        if constexpr (Ordered) {
            const auto found = std::find_if(_ordered.begin(), _ordered.end(),
                                            [&key](const Entry& e) { return e.first == key; });
            return found != _ordered.end() ? &found->second : nullptr;
        } else {
            const auto found = _hashed.find(key);
            return found != _hashed.end() ? &found->second : nullptr;
        }
    }
    void Erase(const TKey& key) {
        if constexpr (Ordered) {
            std::erase_if(_ordered, [&key](const Entry& e) { return e.first == key; });
        } else {
            _hashed.erase(key);
        }
    }
    template <class F>
    void ForEach(F f) const {
        if constexpr (Ordered) {
            for (const auto& entry : _ordered) {
                f(entry.second);
            }
        } else {
            for (const auto& entry : _hashed) {
                f(entry.second);
            }
        }
    }
    std::size_t Size() const {
        if constexpr (Ordered) {
            return _ordered.size();
        } else {
            return _hashed.size();
        }
    }
    void ClearAll() {
        _ordered.clear();
        _hashed.clear();
    }

  private:
    std::vector<Entry> _ordered;
    std::unordered_map<TKey, engine::core::Ref<TView>> _hashed;
};

// Views by their Key. The plain table's indexer throws for an absent key; the ordered one yields null.
template <class TKey, class TView, bool Ordered>
class UiKeyedCollectionBase : public UiCollectionBase<TView>,
                              public virtual IUiUniqueCollectionBase<TKey, TView> {
    static_assert(std::is_base_of_v<IUniqueView<TKey>, TView>, "keyed item views are IUniqueView of the key");

  public:
    int Count() const override { return static_cast<int>(_views.Size()); }
    std::vector<TView*> Views() const override {
        std::vector<TView*> views;
        _views.ForEach([&views](const engine::core::Ref<TView>& ref) {
            if (TView* view = ref.Get()) {
                views.push_back(view);
            }
        });
        return views;
    }
    // Destroys every view, then empties the table.
    void Clear() override {
        _views.ForEach([](const engine::core::Ref<TView>& ref) {
            if (TView* view = ref.Get()) {
                view->Destroy();
            }
        });
        _views.ClearAll();
    }
    TView* operator[](const TKey& key) const override {
        const auto* found = _views.Find(key);
        if (found == nullptr) {
            if constexpr (Ordered) {
                return nullptr;
            } else {
                throw std::out_of_range("[UiUniqueCollection] The key is not in the collection");
            }
        }
        return found->Get();
    }
    // Destroys the view under `key`, then removes the key. Throws std::out_of_range for an absent key.
    void Remove(const TKey& key) override {
        const auto* found = _views.Find(key);
        if (found == nullptr) {
            throw std::out_of_range("[UiUniqueCollection] The key is not in the collection");
        }
        if (TView* view = found->Get()) {
            view->Destroy();
        }
        _views.Erase(key);
    }
    bool Contains(const TKey& key) const override { return _views.Contains(key); }

  protected:
    // Throws std::invalid_argument for a key already present (the view is parented and shown by then).
    void OnCreated(TView& view) override {
        UiCollectionBase<TView>::OnCreated(view);
        if (!_views.Add(view.Key(), view)) {
            throw std::invalid_argument(
                "[UiUniqueCollection] An item with the same key has already been added");
        }
    }

    KeyedViews<TKey, TView, Ordered> _views;
};

// Create(key, params...) makes a new view, parametrises it with the key and then the params, and files it
// under its Key.
template <class TKey, class TView, bool Ordered, class... TParams>
class UiKeyedCollection : public UiKeyedCollectionBase<TKey, TView, Ordered>,
                          public virtual IUiUniqueCollection<TKey, TView, TParams...> {
  public:
    TView& Create(TKey key, TParams... params) override {
        TView& view = this->NewView();
        this->template ParametrizeView<TKey, TParams...>(view, key, params...);
        this->OnCreated(view);
        return view;
    }
};

}  // namespace detail

template <class TKey, class TView>
using UiUniqueCollectionBase = detail::UiKeyedCollectionBase<TKey, TView, false>;

template <class TKey, class TView>
using UiUniqueOrderedCollectionBase = detail::UiKeyedCollectionBase<TKey, TView, true>;

// Views filed under their Key, in a hash table.
template <class TKey, class TView, class... TParams>
using UiUniqueCollection = detail::UiKeyedCollection<TKey, TView, false, TParams...>;

// As UiUniqueCollection, enumerated in creation order.
template <class TKey, class TView, class... TParams>
using UiUniqueOrderedCollection = detail::UiKeyedCollection<TKey, TView, true, TParams...>;

}  // namespace SimpleUi
