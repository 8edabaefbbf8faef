#pragma once

#include <cstddef>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <tuple>
#include <type_traits>
#include <typeindex>
#include <unordered_map>
#include <unordered_set>
#include <utility>
#include <vector>

#include <engine/di/DiException.h>
#include <engine/di/Id.h>
#include <engine/di/Injection.h>
#include <engine/di/Roles.h>
#include <engine/di/SignalBus.h>
#include <engine/di/TypeName.h>

#include <glm/gtc/quaternion.hpp>
#include <glm/vec3.hpp>

namespace engine::core {
class GameObject;
class Transform;
}  // namespace engine::core

// The dependency-injection container. Bindings map a contract type (a class or an interface), optionally
// with an identifier, to a way of producing an object. The container owns what it creates (singles and
// transients alike live until the container is disposed) and injects plain pointers; objects bound with
// FromInstance(T&) stay owned by whoever owns them.
//
//   container.BindInterfacesAndSelfTo<GameDataManager>().AsSingle();
//   container.Bind<IPrefabsBase>().FromInstance(prefabs);
//   container.Bind<Camera>().WithId(ECameraType::GameCamera).FromInstance(camera).NonLazy();
//   auto& bus = container.Resolve<SignalBus>();
//
// Resolving looks in this container first and then in each parent; the nearest container with a match
// decides, and two matches there are an error. Main thread only.
namespace engine::di {

class DiContainer;

namespace detail {

// What a construction method produced: the object and, when the container owns it, its owner.
struct Created {
    void* object = nullptr;
    std::shared_ptr<void> owner;
};

struct Binding;

// Where a resolution happens: the container, the binding being built (its arguments), the object type
// being injected (for WhenInjectedInto), and an optional identifier.
struct InjectContext {
    DiContainer* container = nullptr;
    const Binding* binding = nullptr;
    std::optional<std::type_index> target;
};

struct Argument {
    std::type_index type;
    std::shared_ptr<void> value;
};

struct Binding {
    struct Contract {
        std::type_index type;
        void* (*cast)(void*);
    };

    std::vector<Contract> contracts;
    std::optional<std::type_index> concrete;
    std::string concreteName;
    Id id;
    enum class Scope { Unset, Single, Transient } scope = Scope::Unset;
    bool nonLazy = false;
    // Made by the container's construction (FromNew): such singles are shared per concrete type.
    bool constructed = false;
    std::function<Created(InjectContext&)> create;
    std::function<void(void*, InjectContext&)> inject;
    std::vector<std::function<void(DiContainer&, void*)>> onInstantiated;
    std::optional<std::type_index> whenInjectedInto;
    std::vector<Argument> arguments;
    std::size_t order = 0;
    void* instance = nullptr;
    bool removed = false;

    bool Has(const std::type_index& type) const {
        for (const auto& contract : contracts) {
            if (contract.type == type) {
                return true;
            }
        }
        return false;
    }
    void* CastTo(const std::type_index& type, void* object) const {
        for (const auto& contract : contracts) {
            if (contract.type == type) {
                return contract.cast(object);
            }
        }
        return nullptr;
    }
};

template <class C, class I>
void AddContract(Binding& binding) {
    static_assert(std::is_base_of_v<I, C> || std::is_same_v<I, C>,
                  "a class is bound only under itself or its bases");
    const std::type_index type(typeid(I));
    for (const auto& contract : binding.contracts) {
        if (contract.type == type) {
            return;
        }
    }
    binding.contracts.push_back({type, [](void* p) -> void* { return static_cast<I*>(static_cast<C*>(p)); }});
}

template <class C, class... Is>
void AddContracts(Binding& binding, TypeList<Is...>) {
    (AddContract<C, Is>(binding), ...);
}

template <class P>
P ResolveParameter(InjectContext& context);

template <class C, class... Ps>
std::unique_ptr<C> Construct(InjectContext& context, Ctor<Ps...>) {
    static_assert(std::is_constructible_v<C, Ps...>,
                  "InjectCtor must list the constructor's parameter types");
    // Braced initialisation resolves the parameters left to right, in declaration order.
    std::tuple<Ps...> parameters{ResolveParameter<Ps>(context)...};
    return std::apply([](auto&&... p) { return std::make_unique<C>(std::forward<decltype(p)>(p)...); },
                      std::move(parameters));
}

template <class C>
constexpr bool Constructible() {
    if constexpr (std::is_abstract_v<C>) {
        return false;
    } else if constexpr (requires { typename C::InjectCtor; }) {
        return true;
    } else {
        return std::is_default_constructible_v<C>;
    }
}

}  // namespace detail

// Field injection as a class declares it in `void Inject(di::Injector& in)`.
class Injector {
  public:
    explicit Injector(detail::InjectContext& context) : context_(context) {}

    // One binding of T (the container itself for DiContainer); throws when there is none.
    template <class T>
    void operator()(T*& field);
    // One binding of T under identifier id.
    template <class T>
    void operator()(T*& field, const Id& id);
    // Every binding of T, local first, then parents.
    template <class T>
    void operator()(std::vector<T*>& field);
    // A value: an argument given with WithArguments, else a bound value copied.
    template <class V>
    void operator()(V& field);
    // One binding of T, or nullptr when none exists.
    template <class T>
    void Optional(T*& field, const Id& id = {});
    // From the injecting container only, never its parents.
    template <class T>
    void Local(T*& field);
    template <class T>
    void Local(std::vector<T*>& field);

    DiContainer& Container() const { return *context_.container; }

  private:
    detail::InjectContext& context_;
};

template <class C>
class ConcreteBinder;

// Binds contracts Cs... (Bind<IFoo, IBar>()); pick the class with To<C>() or give an instance or a factory.
// With one contract and none of those, the contract is its own class (ToSelf).
template <class... Cs>
class Binder;

class DiContainer {
  public:
    // A root container (no parent); name appears in errors ("ProjectContext", "[GAME CONTEXT]").
    explicit DiContainer(std::string name = "container", DiContainer* parent = nullptr);
    // Disposes if not yet disposed.
    ~DiContainer();
    DiContainer(const DiContainer&) = delete;
    DiContainer& operator=(const DiContainer&) = delete;

    const std::string& Name() const { return name_; }
    DiContainer* Parent() const { return parent_; }

    // --- Binding ---------------------------------------------------------------------------------------
    template <class... Cs>
    Binder<Cs...> Bind();
    // Bound under each declared interface of C and each role C derives from.
    template <class C>
    ConcreteBinder<C> BindInterfacesTo();
    // As BindInterfacesTo, plus C itself.
    template <class C>
    ConcreteBinder<C> BindInterfacesAndSelfTo();
    // Shortcut for Bind<C>().FromInstance(instance) (not owned).
    template <class C>
    ConcreteBinder<C> BindInstance(C& instance);
    // Removes contract C from this container's bindings (any identifier); true if there were some.
    template <class C>
    bool Unbind();
    // Unbind<C>() then Bind<C>().
    template <class C>
    Binder<C> Rebind();
    // Orders the roles of concrete class C (lower runs first; default 0). Looked up through parents.
    template <class C>
    void BindExecutionOrder(int order) {
        executionOrder_[std::type_index(typeid(C))] = order;
    }

    // --- Resolving -------------------------------------------------------------------------------------
    // The one binding of T; throws DiException when there is none or more than one.
    template <class T>
    T& Resolve(const Id& id = {});
    // As Resolve, or nullptr when T is not bound (still throws for two matches).
    template <class T>
    T* TryResolve(const Id& id = {});
    // Every binding of T in binding order: this container's first, then the parents'.
    template <class T>
    std::vector<T*> ResolveAll(const Id& id = {});
    // Every binding of T in this container only.
    template <class T>
    std::vector<T*> ResolveAllLocal(const Id& id = {});
    // The binding whose contract is the run-time type `type`, seen as As (nullptr when `type` is not bound
    // or its binding is not also bound under As). Used to open a window from a type handle.
    template <class As>
    As* TryResolveType(const std::type_index& type);
    template <class T>
    bool HasBinding(const Id& id = {}) const;

    // A new T, not bound: constructed with injection (extra arguments first, by type), then field-injected.
    // The caller owns it.
    template <class T, class... Args>
    std::unique_ptr<T> Instantiate(Args&&... arguments);
    // Field injection of an existing object (its Inject method); each object is injected once per container.
    template <class T>
    void Inject(T& object);
    // Injects every IInjectable behaviour of object and its descendants (inactive ones too).
    void InjectGameObject(core::GameObject& object);
    // Instantiates a template and injects its behaviours before they wake. Throws for an unknown template.
    core::GameObject& InstantiatePrefab(const std::string& templateName, core::Transform* parent = nullptr);
    // As above, with the root placed at world `position` and `rotation` before its behaviours wake (so its
    // colliders join the physics world where they belong).
    core::GameObject& InstantiatePrefab(const std::string& templateName, const glm::vec3& position,
                                        const glm::quat& rotation, core::Transform* parent = nullptr);

    // --- Signals -----------------------------------------------------------------------------------------
    // The container's own signal bus, created on first need; a child container's bus forwards to its
    // parent's for signals declared there, and ends its own subscriptions when the container is disposed.
    SignalBus& Signals();
    // Makes Resolve<SignalBus>() work in this container and its children (the project installer calls it).
    void InstallSignalBus();
    // Declares signal T (under id) on this container's bus; see SignalBus::DeclareSignal.
    template <class T>
    SignalBus::DeclarationBuilder DeclareSignal(const Id& id = {}) {
        return Signals().DeclareSignal<T>(id);
    }

    // --- Lifecycle (driven by contexts) -----------------------------------------------------------------
    // Creates eager bindings in binding order, collects the roles, runs Initialize in execution order.
    // Creation errors propagate; an Initialize that throws is logged and the next one runs.
    void Start();
    bool IsStarted() const { return started_; }
    // Tick() of every tickable in order; a tickable that throws is logged and the next one runs.
    void Tick();
    void LateTick();
    // Disposes the roles in reverse order (errors logged), ends the signal bus's subscriptions, then releases
    // every owned object, last created first. Idempotent.
    void Dispose();
    bool IsDisposed() const { return disposed_; }

    // Engine internals (used by the templates above).
    detail::Binding& AddBinding();
    // typeName is only called to word an error.
    void* ResolveSingle(const std::type_index& type, const Id& id, detail::InjectContext* context,
                        bool optional, bool localOnly, std::string (*typeName)());
    std::vector<void*> ResolveMany(const std::type_index& type, const Id& id, detail::InjectContext* context,
                                   bool localOnly);
    void* InstanceOf(detail::Binding& binding, detail::InjectContext* requester);
    bool MarkInjected(const void* object) { return injected_.insert(object).second; }
    void Own(std::shared_ptr<void> owner) { owned_.push_back(std::move(owner)); }
    // Shown in errors: the chain of types being built.
    std::string BuildChain() const;
    struct BuildScope {
        BuildScope(DiContainer& container, const std::string& name);
        ~BuildScope();
        DiContainer& container;
    };

  private:
    template <class T>
    std::vector<T*> Cast(const std::vector<void*>& objects) {
        std::vector<T*> result;
        result.reserve(objects.size());
        for (void* object : objects) {
            result.push_back(static_cast<T*>(object));
        }
        return result;
    }
    std::vector<detail::Binding*> Candidates(const std::type_index& type, const Id& id,
                                             const detail::InjectContext* context);
    // The one candidate without building a list: nullptr and count 0 for none; count > 1 when ambiguous.
    detail::Binding* FindSingle(const std::type_index& type, const Id& id,
                                const detail::InjectContext* context, int& count);
    template <class Role>
    std::vector<Role*> SortedRoles(bool reverse = false);
    void Reindex();
    int ExecutionOrder(const std::type_index& concrete) const;

    std::string name_;
    DiContainer* parent_;
    std::vector<std::unique_ptr<detail::Binding>> bindings_;
    std::unordered_map<std::type_index, std::vector<detail::Binding*>> byContract_;
    bool indexDirty_ = false;
    std::unordered_map<std::type_index, void*> sharedSingles_;
    std::unordered_map<std::type_index, int> executionOrder_;
    std::unordered_set<const void*> injected_;
    std::vector<std::shared_ptr<void>> owned_;
    std::vector<std::string> building_;
    std::vector<const detail::Binding*> buildingBindings_;
    std::vector<IInitializable*> initializables_;
    std::vector<ITickable*> tickables_;
    std::vector<ILateTickable*> lateTickables_;
    std::vector<IDisposable*> disposables_;
    std::unique_ptr<SignalBus> signals_;
    bool busInstalled_ = false;
    bool started_ = false;
    bool disposed_ = false;

    friend class ConcreteBinderBase;
};

// Settings shared by every binder.
class ConcreteBinderBase {
  public:
    ConcreteBinderBase(DiContainer& container, detail::Binding& binding)
        : container_(&container), binding_(&binding) {}

  protected:
    DiContainer* container_;
    detail::Binding* binding_;
};

template <class C>
class ConcreteBinder : public ConcreteBinderBase {
  public:
    using ConcreteBinderBase::ConcreteBinderBase;

    // One shared instance (the default for instances and factories). Construction-made singles of the same
    // class share one instance across bindings of a container.
    ConcreteBinder& AsSingle() {
        binding_->scope = detail::Binding::Scope::Single;
        return *this;
    }
    // A new instance per resolve (owned by the container until it is disposed). The default for FromNew and
    // FromMethod bindings without a scope.
    ConcreteBinder& AsTransient() {
        binding_->scope = detail::Binding::Scope::Transient;
        return *this;
    }
    // Created while the context starts instead of on first use.
    ConcreteBinder& NonLazy() {
        binding_->nonLazy = true;
        return *this;
    }
    ConcreteBinder& WithId(Id id) {
        binding_->id = std::move(id);
        return *this;
    }
    // Values handed to the constructor (and to value fields) before the container is asked, matched by type.
    template <class... Args>
    ConcreteBinder& WithArguments(Args&&... arguments) {
        (binding_->arguments.push_back({std::type_index(typeid(std::decay_t<Args>)),
                                        std::make_shared<std::decay_t<Args>>(std::forward<Args>(arguments))}),
         ...);
        return *this;
    }
    // Only seen by injections into objects of class T (never by a direct Resolve).
    template <class T>
    ConcreteBinder& WhenInjectedInto() {
        binding_->whenInjectedInto = std::type_index(typeid(T));
        return *this;
    }
    // Runs after the instance is created (and injected), before anyone receives it.
    ConcreteBinder& OnInstantiated(std::function<void(DiContainer&, C&)> callback) {
        binding_->onInstantiated.push_back([callback = std::move(callback)](DiContainer& c, void* object) {
            callback(c, *static_cast<C*>(object));
        });
        return *this;
    }

    // Construction by the container: InjectCtor (or the default constructor), then the Inject method.
    ConcreteBinder& FromNew() {
        static_assert(detail::Constructible<C>(), "the class needs InjectCtor or a default constructor");
        binding_->create = [](detail::InjectContext& context) {
            auto made = detail::Construct<C>(context, typename detail::CtorOf<C>::type{});
            C* object = made.get();
            return detail::Created{object, std::shared_ptr<C>(std::move(made))};
        };
        SetInject();
        binding_->constructed = true;
        return *this;
    }
    // An existing object the container does not own. It is field-injected on first resolve.
    ConcreteBinder& FromInstance(C& instance) {
        C* object = &instance;
        binding_->create = [object](detail::InjectContext&) { return detail::Created{object, nullptr}; };
        return FromExisting();
    }
    // An existing object the container shares ownership of.
    ConcreteBinder& FromInstance(std::shared_ptr<C> instance) {
        binding_->create = [instance](detail::InjectContext&) {
            return detail::Created{instance.get(), instance};
        };
        return FromExisting();
    }
    // A factory called with the container; it returns C* (not owned), or a unique_ptr/shared_ptr (owned).
    // Its result is not injected.
    template <class F>
    ConcreteBinder& FromMethod(F factory) {
        binding_->create = [factory = std::move(factory)](detail::InjectContext& context) mutable {
            auto made = factory(*context.container);
            using R = decltype(made);
            if constexpr (std::is_pointer_v<R>) {
                return detail::Created{static_cast<C*>(made), nullptr};
            } else {
                C* object = made.get();
                return detail::Created{object, std::shared_ptr<C>(std::move(made))};
            }
        };
        binding_->constructed = false;
        binding_->inject = nullptr;
        return *this;
    }

  private:
    ConcreteBinder& FromExisting() {
        binding_->constructed = false;
        if (binding_->scope == detail::Binding::Scope::Unset) {
            binding_->scope = detail::Binding::Scope::Single;
        }
        SetInject();
        return *this;
    }
    void SetInject() {
        if constexpr (detail::HasInjectMethod<C>) {
            binding_->inject = [](void* object, detail::InjectContext& context) {
                Injector injector(context);
                static_cast<C*>(object)->Inject(injector);
            };
        } else {
            binding_->inject = nullptr;
        }
    }
};

template <class... Cs>
class Binder {
  public:
    Binder(DiContainer& container, detail::Binding& binding) : container_(&container), binding_(&binding) {}

    // The class that is created for these contracts; it must derive from each.
    template <class C>
    ConcreteBinder<C> To() {
        binding_->contracts.clear();
        (detail::AddContract<C, Cs>(*binding_), ...);
        binding_->concrete = std::type_index(typeid(C));
        binding_->concreteName = TypeName<C>();
        ConcreteBinder<C> binder(*container_, *binding_);
        if constexpr (detail::Constructible<C>()) {
            binder.FromNew();
        }
        return binder;
    }
    template <class C>
    ConcreteBinder<C> FromInstance(C& instance) {
        return To<C>().FromInstance(instance);
    }
    template <class C>
    ConcreteBinder<C> FromInstance(std::shared_ptr<C> instance) {
        return To<C>().FromInstance(std::move(instance));
    }
    template <class F>
    auto FromMethod(F factory) {
        using R = decltype(factory(std::declval<DiContainer&>()));
        using C = std::remove_cvref_t<decltype(*std::declval<R>())>;
        return To<C>().FromMethod(std::move(factory));
    }

    // ToSelf shortcuts for a single contract.
    auto AsSingle() { return Self().AsSingle(); }
    auto AsTransient() { return Self().AsTransient(); }
    auto NonLazy() { return Self().NonLazy(); }
    auto WithId(Id id) { return Self().WithId(std::move(id)); }
    template <class... Args>
    auto WithArguments(Args&&... arguments) {
        return Self().WithArguments(std::forward<Args>(arguments)...);
    }
    template <class T>
    auto WhenInjectedInto() {
        return Self().template WhenInjectedInto<T>();
    }

  private:
    auto Self() {
        static_assert(sizeof...(Cs) == 1, "with several contracts, name the class with To<C>()");
        return To<Cs...>();
    }

    DiContainer* container_;
    detail::Binding* binding_;
};

// --- DiContainer templates -------------------------------------------------------------------------------

template <class... Cs>
Binder<Cs...> DiContainer::Bind() {
    static_assert(sizeof...(Cs) > 0, "bind at least one contract");
    auto& binding = AddBinding();
    Binder<Cs...> binder(*this, binding);
    if constexpr (sizeof...(Cs) == 1) {
        // ToSelf by default; To/FromInstance/FromMethod replace it.
        binder.template To<Cs...>();
    }
    return binder;
}

template <class C>
ConcreteBinder<C> DiContainer::BindInterfacesTo() {
    auto& binding = AddBinding();
    detail::AddContracts<C>(binding, detail::AllInterfaces<C>{});
    binding.concrete = std::type_index(typeid(C));
    binding.concreteName = TypeName<C>();
    ConcreteBinder<C> binder(*this, binding);
    if constexpr (detail::Constructible<C>()) {
        binder.FromNew();
    }
    return binder;
}

template <class C>
ConcreteBinder<C> DiContainer::BindInterfacesAndSelfTo() {
    auto binder = BindInterfacesTo<C>();
    auto& binding = *bindings_.back();
    detail::AddContract<C, C>(binding);
    return binder;
}

template <class C>
ConcreteBinder<C> DiContainer::BindInstance(C& instance) {
    return Bind<C>().FromInstance(instance);
}

template <class C>
bool DiContainer::Unbind() {
    const std::type_index type(typeid(C));
    bool any = false;
    for (auto& binding : bindings_) {
        if (binding->removed) {
            continue;
        }
        // Only this contract goes; the binding keeps serving its other contracts.
        const auto before = binding->contracts.size();
        std::erase_if(binding->contracts,
                      [&type](const detail::Binding::Contract& c) { return c.type == type; });
        any = any || binding->contracts.size() != before;
        binding->removed = binding->contracts.empty();
    }
    indexDirty_ = true;
    return any;
}

template <class C>
Binder<C> DiContainer::Rebind() {
    Unbind<C>();
    return Bind<C>();
}

template <class T>
T& DiContainer::Resolve(const Id& id) {
    if constexpr (std::is_same_v<T, DiContainer>) {
        return *this;
    } else {
        return *static_cast<T*>(
            ResolveSingle(std::type_index(typeid(T)), id, nullptr, false, false, &TypeName<T>));
    }
}

template <class T>
T* DiContainer::TryResolve(const Id& id) {
    if constexpr (std::is_same_v<T, DiContainer>) {
        return this;
    } else {
        return static_cast<T*>(
            ResolveSingle(std::type_index(typeid(T)), id, nullptr, true, false, &TypeName<T>));
    }
}

template <class T>
std::vector<T*> DiContainer::ResolveAll(const Id& id) {
    return Cast<T>(ResolveMany(std::type_index(typeid(T)), id, nullptr, false));
}

template <class T>
std::vector<T*> DiContainer::ResolveAllLocal(const Id& id) {
    return Cast<T>(ResolveMany(std::type_index(typeid(T)), id, nullptr, true));
}

template <class As>
As* DiContainer::TryResolveType(const std::type_index& type) {
    for (DiContainer* at = this; at != nullptr; at = at->parent_) {
        auto candidates = at->Candidates(type, Id(), nullptr);
        if (candidates.empty()) {
            continue;
        }
        if (candidates.size() > 1) {
            // Reports the ambiguity.
            ResolveSingle(type, Id(), nullptr, false, false, nullptr);
        }
        auto* binding = candidates.front();
        void* object = at->InstanceOf(*binding, nullptr);
        return static_cast<As*>(binding->CastTo(std::type_index(typeid(As)), object));
    }
    return nullptr;
}

template <class T>
bool DiContainer::HasBinding(const Id& id) const {
    const std::type_index type(typeid(T));
    for (const DiContainer* at = this; at != nullptr; at = at->parent_) {
        for (const auto& binding : at->bindings_) {
            if (!binding->removed && binding->id == id && binding->Has(type)) {
                return true;
            }
        }
    }
    return false;
}

template <class T, class... Args>
std::unique_ptr<T> DiContainer::Instantiate(Args&&... arguments) {
    detail::Binding scratch;
    (scratch.arguments.push_back({std::type_index(typeid(std::decay_t<Args>)),
                                  std::make_shared<std::decay_t<Args>>(std::forward<Args>(arguments))}),
     ...);
    detail::InjectContext context{this, &scratch, std::type_index(typeid(T))};
    BuildScope scope(*this, TypeName<T>());
    auto made = detail::Construct<T>(context, typename detail::CtorOf<T>::type{});
    if constexpr (detail::HasInjectMethod<T>) {
        MarkInjected(made.get());
        Injector injector(context);
        made->Inject(injector);
    }
    return made;
}

template <class T>
void DiContainer::Inject(T& object) {
    if (!MarkInjected(&object)) {
        return;
    }
    detail::InjectContext context{this, nullptr, std::type_index(typeid(T))};
    Injector injector(context);
    if constexpr (detail::HasInjectMethod<T>) {
        object.Inject(injector);
    } else if constexpr (std::is_base_of_v<IInjectable, T>) {
        static_cast<IInjectable&>(object).Inject(injector);
    }
}

// --- Parameter and field resolution ----------------------------------------------------------------------

namespace detail {

template <class P>
const Argument* FindArgument(const InjectContext& context) {
    if (context.binding == nullptr) {
        return nullptr;
    }
    for (const auto& argument : context.binding->arguments) {
        if (argument.type == std::type_index(typeid(P))) {
            return &argument;
        }
    }
    return nullptr;
}

template <class P>
P ResolveParameter(InjectContext& context) {
    using Bare = std::remove_cvref_t<P>;
    if constexpr (!std::is_reference_v<P>) {
        if (const auto* argument = FindArgument<Bare>(context)) {
            return *static_cast<Bare*>(argument->value.get());
        }
    }
    DiContainer& container = *context.container;
    if constexpr (std::is_reference_v<P>) {
        if constexpr (std::is_same_v<Bare, DiContainer>) {
            return container;
        } else {
            return *static_cast<Bare*>(container.ResolveSingle(std::type_index(typeid(Bare)), Id(), &context,
                                                               false, false, &TypeName<Bare>));
        }
    } else if constexpr (std::is_pointer_v<Bare>) {
        using T = std::remove_pointer_t<Bare>;
        if constexpr (std::is_same_v<std::remove_cv_t<T>, DiContainer>) {
            return &container;
        } else {
            return static_cast<Bare>(container.ResolveSingle(std::type_index(typeid(T)), Id(), &context,
                                                             false, false, &TypeName<T>));
        }
    } else if constexpr (IsVector<Bare>::value) {
        using T = typename IsVector<Bare>::Element;
        Bare result;
        for (void* object : container.ResolveMany(std::type_index(typeid(T)), Id(), &context, false)) {
            result.push_back(static_cast<T*>(object));
        }
        return result;
    } else {
        return *static_cast<Bare*>(container.ResolveSingle(std::type_index(typeid(Bare)), Id(), &context,
                                                           false, false, &TypeName<Bare>));
    }
}

}  // namespace detail

template <class T>
void Injector::operator()(T*& field) {
    field = detail::ResolveParameter<T*>(context_);
}

template <class T>
void Injector::operator()(T*& field, const Id& id) {
    field = static_cast<T*>(context_.container->ResolveSingle(std::type_index(typeid(T)), id, &context_,
                                                              false, false, &TypeName<T>));
}

template <class T>
void Injector::operator()(std::vector<T*>& field) {
    field = detail::ResolveParameter<std::vector<T*>>(context_);
}

template <class V>
void Injector::operator()(V& field) {
    field = detail::ResolveParameter<V>(context_);
}

template <class T>
void Injector::Optional(T*& field, const Id& id) {
    if constexpr (std::is_same_v<T, DiContainer>) {
        field = context_.container;
    } else {
        field = static_cast<T*>(context_.container->ResolveSingle(std::type_index(typeid(T)), id, &context_,
                                                                  true, false, &TypeName<T>));
    }
}

template <class T>
void Injector::Local(T*& field) {
    field = static_cast<T*>(context_.container->ResolveSingle(std::type_index(typeid(T)), Id(), &context_,
                                                              false, true, &TypeName<T>));
}

template <class T>
void Injector::Local(std::vector<T*>& field) {
    field.clear();
    for (void* object : context_.container->ResolveMany(std::type_index(typeid(T)), Id(), &context_, true)) {
        field.push_back(static_cast<T*>(object));
    }
}

}  // namespace engine::di
