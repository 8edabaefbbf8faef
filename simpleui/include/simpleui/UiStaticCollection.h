#pragma once

#include <algorithm>
#include <stdexcept>
#include <string>
#include <vector>

#include <engine/core/Behaviour.h>

#include <simpleui/IUiCollection.h>
#include <simpleui/UiView.h>

namespace SimpleUi {

// A list of views set up with the scene (no factory). Clear only forgets them; Remove destroys.
template <class TView>
class UiStaticCollection : public engine::core::Behaviour, public virtual IUiStaticCollection<TView> {
  public:
    // Set where the scene is built.
    std::vector<TView*> views;

    int Count() const override { return static_cast<int>(views.size()); }
    std::vector<TView*> Views() const override { return views; }
    // Empties the list; the views stay in the scene.
    void Clear() override { views.clear(); }
    TView& operator[](int index) const override {
        Check(index);
        return *views[static_cast<std::size_t>(index)];
    }
    void Remove(TView& view) override {
        const auto found = std::find(views.begin(), views.end(), &view);
        RemoveAt(found == views.end() ? -1 : static_cast<int>(found - views.begin()));
    }
    // Destroys the view at `index`, then removes it.
    void RemoveAt(int index) override {
        Check(index);
        views[static_cast<std::size_t>(index)]->Destroy();
        views.erase(views.begin() + index);
    }

  private:
    void Check(int index) const {
        if (index < 0 || static_cast<std::size_t>(index) >= views.size()) {
            throw std::out_of_range("[UiStaticCollection] Index " + std::to_string(index) +
                                    " is out of range");
        }
    }
};

}  // namespace SimpleUi
