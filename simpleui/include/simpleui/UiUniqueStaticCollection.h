#pragma once

#include <stdexcept>
#include <unordered_map>
#include <vector>

#include <engine/core/Behaviour.h>

#include <simpleui/IUiCollection.h>
#include <simpleui/UiView.h>

namespace SimpleUi {

// Views set up with the scene, filed by their Key when the behaviour wakes.
template <class TKey, class TView>
class UiUniqueStaticCollection : public engine::core::Behaviour,
                                 public virtual IUiUniqueStaticCollection<TKey, TView> {
    static_assert(std::is_base_of_v<IUniqueView<TKey>, TView>, "keyed item views are IUniqueView of the key");

  public:
    // Set where the scene is built.
    std::vector<TView*> views;

    int Count() const override { return static_cast<int>(_views.size()); }
    std::vector<TView*> Views() const override {
        std::vector<TView*> result;
        for (const auto& [key, view] : _views) {
            result.push_back(view);
        }
        return result;
    }
    // Destroys every view, then empties the table and the list.
    void Clear() override {
        for (const auto& [key, view] : _views) {
            view->Destroy();
        }
        _views.clear();
        views.clear();
    }
    // Throws std::out_of_range for an absent key.
    TView* operator[](const TKey& key) const override { return At(key); }
    // Destroys the view, removes the key and takes the view off the list.
    void Remove(const TKey& key) override {
        TView* view = At(key);
        view->Destroy();
        _views.erase(key);
        std::erase(views, view);
    }
    bool Contains(const TKey& key) const override { return _views.contains(key); }

  protected:
    // Throws std::invalid_argument when two views share a key.
    void Awake() override {
        for (TView* view : views) {
            if (!_views.emplace(view->Key(), view).second) {
                throw std::invalid_argument(
                    "[UiUniqueStaticCollection] An item with the same key has already been added");
            }
        }
    }

  private:
    TView* At(const TKey& key) const {
        const auto found = _views.find(key);
        if (found == _views.end()) {
            throw std::out_of_range("[UiUniqueStaticCollection] The key is not in the collection");
        }
        return found->second;
    }

    std::unordered_map<TKey, TView*> _views;
};

}  // namespace SimpleUi
