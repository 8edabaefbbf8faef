#pragma once

#include <engine/di/DiContainer.h>
#include <engine/di/SceneDecoratorContext.h>

#include <memory>
#include <utility>

namespace RimoUtils {

// A factory of TValue from up to three parameters, bound in a container by BindFactoryInterface.
template <class TValue, class... TParams>
class IFactory {
  public:
    static_assert(sizeof...(TParams) <= 3, "factories take at most three parameters");
    virtual ~IFactory() = default;
    virtual TValue Create(TParams... parameters) = 0;
};

// Resolves the current TContract as the default, then re-binds TContract (in this container) as one
// instance made by `factory(default)`; a factory that yields null leaves the default in service.
// `factory` returns std::shared_ptr<TContract>.
template <class TContract, class F>
void RebindValue(engine::di::DiContainer& container, F factory) {
    TContract* fallback = container.TryResolve<TContract>();
    std::shared_ptr<TContract> made = factory(fallback);
    if (!made) {
        made = std::shared_ptr<TContract>(fallback, [](TContract*) {});
    }
    container.Rebind<TContract>().FromInstance(std::move(made)).AsSingle();
}

// Binds IFactory<TValue, TParams...> to TFactory as one shared instance.
template <class TFactory, class TValue, class... TParams>
void BindFactoryInterface(engine::di::DiContainer& container) {
    container.Bind<IFactory<TValue, TParams...>>().template To<TFactory>().AsSingle();
}

// Runs `decorator` into `container`: initialises it with the container, then installs its decorator
// bindings, its installers and its late installers, in that order.
inline void RunSceneDecorator(engine::di::SceneDecoratorContext& decorator,
                              engine::di::DiContainer& container) {
    decorator.Initialize(container);
    decorator.InstallDecoratorBindings();
    decorator.InstallInstallers();
    decorator.InstallLateInstallers();
}

}  // namespace RimoUtils
