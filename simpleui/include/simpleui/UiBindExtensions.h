#pragma once

#include <functional>
#include <stdexcept>
#include <string>

#include <engine/core/GameObject.h>
#include <engine/core/Ref.h>
#include <engine/core/Transform.h>
#include <engine/di/DiContainer.h>
#include <engine/di/TypeName.h>

#include <simpleui/EWindowLayer.h>
#include <simpleui/UiMapperManager.h>
#include <simpleui/WindowSignals.h>
#include <simpleui/WindowState.h>

namespace SimpleUi {

// Declares the six window signals of `windowLayer` on the container's bus: open, root and back, then
// active, focus and close (the last three need no subscriber).
void BindUiSignals(engine::di::DiContainer& container, EWindowLayer windowLayer);

namespace detail {

// A new copy of the view template under `parent`, injected by the container; its TView is the view.
template <class TView>
TView* SpawnView(engine::di::DiContainer& container, const std::string& viewTemplate,
                 engine::core::Transform* parent,
                 const std::function<void(engine::core::GameObject&)>& onSpawned, bool enable) {
    engine::core::GameObject& object = container.InstantiatePrefab(viewTemplate, parent);
    auto* view = object.GetComponentInChildren<TView>(true);
    if (view == nullptr) {
        engine::core::DestroyImmediate(object);
        throw std::invalid_argument("[UiBindExtensions] The view template '" + viewTemplate + "' has no " +
                                    engine::di::TypeName<TView>());
    }
    if (onSpawned) {
        onSpawned(view->gameObject());
    }
    view->gameObject().SetActive(enable);
    return view;
}

}  // namespace detail

// Binds TController as a single instance under its class and interfaces, and TView likewise, created on
// first need from a new copy of the template `viewTemplate` under `parent` (a root when null), then
// (de)activated by `enable`. The copy's behaviours are injected; the scene owns the view.
template <class TController, class TView>
void BindUiView(engine::di::DiContainer& container, const std::string& viewTemplate,
                engine::core::Transform* parent, bool enable = false) {
    container.BindInterfacesAndSelfTo<TController>().AsSingle();
    engine::core::Ref<engine::core::Transform> parentRef(parent);
    const bool hasParent = parent != nullptr;
    container.BindInterfacesAndSelfTo<TView>().AsSingle().FromMethod(
        [viewTemplate, parentRef, hasParent, enable](engine::di::DiContainer& c) -> TView* {
            if (hasParent && !parentRef) {
                throw std::logic_error("[UiBindExtensions] The parent of view '" + viewTemplate +
                                       "' has been destroyed");
            }
            return detail::SpawnView<TView>(c, viewTemplate, parentRef.Get(), nullptr, enable);
        });
}

// The same with both bindings eager (created when the context starts); the view's object is first handed to
// `onSpawned` (when given) and then (de)activated.
template <class TController, class TView>
void BindUiView(engine::di::DiContainer& container, const std::string& viewTemplate,
                engine::core::Transform* parent, std::function<void(engine::core::GameObject&)> onSpawned,
                bool enable = false) {
    container.BindInterfacesAndSelfTo<TController>().AsSingle().NonLazy();
    engine::core::Ref<engine::core::Transform> parentRef(parent);
    const bool hasParent = parent != nullptr;
    container.BindInterfacesAndSelfTo<TView>().AsSingle().NonLazy().FromMethod(
        [viewTemplate, parentRef, hasParent, onSpawned, enable](engine::di::DiContainer& c) -> TView* {
            if (hasParent && !parentRef) {
                throw std::logic_error("[UiBindExtensions] The parent of view '" + viewTemplate +
                                       "' has been destroyed");
            }
            return detail::SpawnView<TView>(c, viewTemplate, parentRef.Get(), onSpawned, enable);
        });
}

// Binds a window stack of class TController for `windowLayer` (eager, initialised at order -1000) with its
// own WindowState, and the element mapper of that layer.
template <class TController>
void BindWindowsController(engine::di::DiContainer& container, EWindowLayer windowLayer) {
    container.BindExecutionOrder<TController>(-1000);
    container.BindInterfacesTo<TController>().AsSingle().WithArguments(windowLayer).NonLazy();
    auto windowState = std::make_shared<WindowState>();
    container.BindInterfacesTo<WindowState>().FromInstance(windowState);
    container.Bind<WindowState>().FromInstance(windowState).template WhenInjectedInto<TController>();
    container.BindInterfacesAndSelfTo<UiMapperManager>().AsSingle().WithArguments(windowLayer).NonLazy();
}

}  // namespace SimpleUi
