#pragma once

#include <engine/di/DiContainer.h>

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

}  // namespace RimoUtils
