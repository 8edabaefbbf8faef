#pragma once

#include <concepts>
#include <type_traits>
#include <typeindex>
#include <vector>

#include <engine/di/Id.h>
#include <engine/di/Roles.h>

// How classes declare what the container gives them. C++ has no reflection, so each class says it once and
// the compiler checks the declaration against the class:
//
//   class WindowsController : public IInitializable, public rx::IDisposable, public IWindowsController {
//   public:
//       using Interfaces = di::Interfaces<IWindowsController>;      // roles it derives from are added
//       using InjectCtor = di::Ctor<SignalBus*, DiContainer*, EWindowLayer>;
//       WindowsController(SignalBus* bus, DiContainer* container, EWindowLayer layer);
//       void Inject(di::Injector& in) { in.Local(_windows); }      // field injection, after construction
//   };
//
// Parameter and field kinds: `T*` (one binding of T; DiContainer* is the container itself), `T&` (ctor only,
// same), `std::vector<T*>` (every binding of T, local first, then parents), anything else by value (an
// argument given with WithArguments, else a bound value copied).
namespace engine::di {

class DiContainer;
class Injector;

// The interfaces a class is bound under by BindInterfacesTo; nested lists are flattened, so a class can
// extend its base's list: `using Interfaces = di::Interfaces<Base::Interfaces, IExtra>;`.
template <class... Ts>
struct Interfaces {};

// The parameter types of the constructor the container calls.
template <class... Ts>
struct Ctor {};

// For scene behaviours (found at run time, so they need a virtual hook): receives field injection when
// their object is injected (scene start, InstantiatePrefab, templates instantiated while a scene runs).
class IInjectable {
  public:
    virtual ~IInjectable() = default;
    virtual void Inject(Injector& injector) = 0;
};

namespace detail {

template <class... Ts>
struct TypeList {};

template <class A, class B>
struct Concat;
template <class... A, class... B>
struct Concat<TypeList<A...>, TypeList<B...>> {
    using type = TypeList<A..., B...>;
};

template <class T>
struct Flatten {
    using type = TypeList<T>;
};
template <>
struct Flatten<Interfaces<>> {
    using type = TypeList<>;
};
template <class First, class... Rest>
struct Flatten<Interfaces<First, Rest...>> {
    using type =
        typename Concat<typename Flatten<First>::type, typename Flatten<Interfaces<Rest...>>::type>::type;
};

template <class T>
struct DeclaredInterfaces {
    using type = TypeList<>;
};
template <class T>
requires requires {
    typename T::Interfaces;
}
struct DeclaredInterfaces<T> {
    using type = typename Flatten<typename T::Interfaces>::type;
};

template <class T, class Role>
using RoleIf = std::conditional_t<std::is_base_of_v<Role, T>, TypeList<Role>, TypeList<>>;

// Declared interfaces plus the container roles the class derives from (duplicates are harmless).
template <class T>
using AllInterfaces = typename Concat<
    typename DeclaredInterfaces<T>::type,
    typename Concat<typename Concat<RoleIf<T, IInitializable>, RoleIf<T, ITickable>>::type,
                    typename Concat<RoleIf<T, ILateTickable>, RoleIf<T, IDisposable>>::type>::type>::type;

template <class T>
concept HasInjectMethod = requires(T& t, Injector& injector) {
    t.Inject(injector);
};

template <class T>
struct CtorOf {
    using type = Ctor<>;
};
template <class T>
requires requires {
    typename T::InjectCtor;
}
struct CtorOf<T> {
    using type = typename T::InjectCtor;
};

template <class T>
struct IsVector : std::false_type {};
template <class T>
struct IsVector<std::vector<T*>> : std::true_type {
    using Element = T;
};

}  // namespace detail

}  // namespace engine::di
