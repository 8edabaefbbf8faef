#pragma once

#include <stdexcept>
#include <string>
#include <type_traits>

#include <engine/core/Behaviour.h>
#include <engine/core/GameObject.h>
#include <engine/core/Ref.h>
#include <engine/core/Transform.h>
#include <engine/di/DiContainer.h>
#include <engine/di/TypeName.h>

#include <simpleui/IUiCollection.h>
#include <simpleui/UiView.h>

namespace SimpleUi {

// Base of the collections that create their item views: copies of the item template `prefab` made through
// the container (so their behaviours are injected), placed under `collectionRoot` and shown.
template <class TView>
class UiCollectionBase : public engine::core::Behaviour,
                         public engine::di::IInjectable,
                         public virtual IUiCollectionBase<TView> {
    static_assert(std::is_base_of_v<engine::core::Behaviour, TView> && std::is_base_of_v<IUiView, TView>,
                  "item views are behaviours with the IUiView role");

  public:
    // The item template's name.
    std::string prefab;
    engine::core::Ref<engine::core::Transform> collectionRoot;
    engine::di::DiContainer* Container = nullptr;

    void Inject(engine::di::Injector& in) override { Container = &in.Container(); }

  protected:
    // Re-parents the view under collectionRoot (not keeping its world position) and shows it; storages add
    // it to themselves after calling this.
    virtual void OnCreated(TView& view) {
        view.SetParent(collectionRoot.Get());
        view.Show();
    }

    // A new copy of the item template.
    TView& NewView() {
        if (Container == nullptr) {
            throw std::logic_error("[UiCollection] '" + gameObject().name() +
                                   "' has no container: it must be injected before creating views");
        }
        engine::core::GameObject& object = Container->InstantiatePrefab(prefab, collectionRoot.Get());
        auto* view = object.GetComponentInChildren<TView>(true);
        if (view == nullptr) {
            engine::core::DestroyImmediate(object);
            throw std::invalid_argument("[UiCollection] The item template '" + prefab + "' has no " +
                                        engine::di::TypeName<TView>());
        }
        return *view;
    }

    // Hands a new view its creation arguments (none for the parameterless variants).
    template <class... TParams>
    static void ParametrizeView(TView& view, TParams... params) {
        if constexpr (sizeof...(TParams) > 0) {
            static_assert(std::is_base_of_v<IParametrizedView<TParams...>, TView>,
                          "a view created with arguments must be an IParametrizedView of them");
            static_cast<IParametrizedView<TParams...>&>(view).Parametrize(params...);
        }
    }

    template <class TRefs>
    static std::vector<TView*> Live(const TRefs& refs) {
        std::vector<TView*> views;
        for (const auto& ref : refs) {
            if (TView* view = ref.Get()) {
                views.push_back(view);
            }
        }
        return views;
    }

    static TView& Alive(const engine::core::Ref<TView>& ref) {
        if (TView* view = ref.Get()) {
            return *view;
        }
        throw std::logic_error("[UiCollection] The view was destroyed outside its collection");
    }

    static void CheckIndex(int index, std::size_t size) {
        if (index < 0 || static_cast<std::size_t>(index) >= size) {
            throw std::out_of_range("[UiCollection] Index " + std::to_string(index) +
                                    " is out of range (count " + std::to_string(size) + ")");
        }
    }
};

}  // namespace SimpleUi
