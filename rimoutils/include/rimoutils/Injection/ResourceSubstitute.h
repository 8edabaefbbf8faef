#pragma once

#include <engine/di/DiContainer.h>
#include <engine/di/TypeName.h>

#include <functional>
#include <memory>
#include <optional>
#include <stdexcept>
#include <typeindex>
#include <unordered_map>
#include <utility>

namespace RimoUtils {

// What a substitution binding hands back so the installer can still choose the scope, whichever class or
// instance ended up bound.
class SubstituteBinder {
  public:
    template <class C>
    explicit SubstituteBinder(engine::di::ConcreteBinder<C> binder)
        : _single([binder]() mutable { binder.AsSingle(); }),
          _transient([binder]() mutable { binder.AsTransient(); }),
          _nonLazy([binder]() mutable { binder.NonLazy(); }) {}

    SubstituteBinder& AsSingle() {
        _single();
        return *this;
    }
    SubstituteBinder& AsTransient() {
        _transient();
        return *this;
    }
    SubstituteBinder& NonLazy() {
        _nonLazy();
        return *this;
    }

  private:
    std::function<void()> _single;
    std::function<void()> _transient;
    std::function<void()> _nonLazy;
};

// A process-wide registry that lets tests replace what installers bind: substitute classes (SubstituteType)
// and substitute instances (SubstituteData), keyed by contract. Both are empty unless a test fills them, and
// then every substitutable binding binds the class or instance the installer names. Main thread only.
class ResourceSubstitute {
  public:
    // Adds TContract -> instance; throws std::invalid_argument when TContract already has an instance.
    template <class TContract>
    static void AddSubstitute(std::shared_ptr<TContract> instance) {
        auto& data = SubstituteData();
        const std::type_index key(typeid(TContract));
        if (data.contains(key)) {
            throw std::invalid_argument("[ResourceSubstitute] A substitute instance for " +
                                        engine::di::TypeName<TContract>() + " is already registered");
        }
        data.emplace(key, std::static_pointer_cast<void>(std::move(instance)));
    }
    // Adds TContract -> TConcrete; throws std::invalid_argument when TContract already has a class.
    template <class TContract, class TConcrete>
    static void AddSubstitute() {
        auto& types = SubstituteType();
        const std::type_index key(typeid(TContract));
        if (types.contains(key)) {
            throw std::invalid_argument("[ResourceSubstitute] A substitute class for " +
                                        engine::di::TypeName<TContract>() + " is already registered");
        }
        types.emplace(key, MakeTypeEntry<TContract, TConcrete>());
    }
    // As AddSubstitute, overwriting an existing entry.
    template <class TContract>
    static void ReplaceSubstitute(std::shared_ptr<TContract> instance) {
        SubstituteData()[std::type_index(typeid(TContract))] =
            std::static_pointer_cast<void>(std::move(instance));
    }
    template <class TContract, class TConcrete>
    static void ReplaceSubstitute() {
        SubstituteType().insert_or_assign(std::type_index(typeid(TContract)),
                                          MakeTypeEntry<TContract, TConcrete>());
    }
    // Removes TContract from both registries; true if either held it.
    template <class TContract>
    static bool RemoveSubstitute() {
        const std::type_index key(typeid(TContract));
        const bool data = SubstituteData().erase(key) > 0;
        const bool type = SubstituteType().erase(key) > 0;
        return data || type;
    }
    static void Clear();

    // True and the instance when one is registered for TContract; false and null otherwise.
    template <class TContract>
    static bool GetSubstituteData(std::shared_ptr<TContract>& substitute) {
        const auto found = SubstituteData().find(std::type_index(typeid(TContract)));
        substitute =
            found == SubstituteData().end() ? nullptr : std::static_pointer_cast<TContract>(found->second);
        return substitute != nullptr;
    }
    // True and the class when one is registered for TContract; false and no value otherwise.
    template <class TContract>
    static bool GetSubstituteType(std::optional<std::type_index>& substitute) {
        const auto found = SubstituteType().find(std::type_index(typeid(TContract)));
        substitute = found == SubstituteType().end() ? std::nullopt : std::optional(found->second.concrete);
        return substitute.has_value();
    }

    // TContract bound to the substitute instance if there is one, otherwise to a new TConcrete.
    template <class TContract, class TConcrete>
    static SubstituteBinder BindFromSubstitute(engine::di::DiContainer& container) {
        std::shared_ptr<TContract> substitute;
        if (GetSubstituteData(substitute)) {
            return SubstituteBinder(container.Bind<TContract>().FromInstance(std::move(substitute)));
        }
        return SubstituteBinder(container.Bind<TContract>().template To<TConcrete>());
    }
    // TContract bound to the substitute instance if there is one, otherwise to `instance` (not owned).
    template <class TContract>
    static SubstituteBinder BindFromSubstitute(engine::di::DiContainer& container, TContract& instance) {
        return FromSubstitute<TContract>(container.Bind<TContract>(), instance);
    }
    // Completes a started TContract binding from the substitute instance, or from `instance` (not owned).
    template <class TContract>
    static SubstituteBinder FromSubstitute(engine::di::Binder<TContract> binder, TContract& instance) {
        std::shared_ptr<TContract> substitute;
        if (GetSubstituteData(substitute)) {
            return SubstituteBinder(binder.FromInstance(std::move(substitute)));
        }
        return SubstituteBinder(binder.FromInstance(instance));
    }
    // The substitute class for TContract if there is one, otherwise TConcrete, bound under all its
    // interfaces. Substitute instances are not looked at.
    template <class TContract, class TConcrete>
    static SubstituteBinder BindSubstituteInterfacesTo(engine::di::DiContainer& container) {
        const auto found = SubstituteType().find(std::type_index(typeid(TContract)));
        if (found != SubstituteType().end()) {
            return found->second.bindInterfaces(container);
        }
        return SubstituteBinder(container.BindInterfacesTo<TConcrete>());
    }
    // Each object bound under its own class, to the substitute instance registered for that class if any,
    // otherwise to the object itself (not owned).
    template <class... Ts>
    static void BindFromSubstitutions(engine::di::DiContainer& container, Ts&... instances) {
        (BindFromSubstitute<Ts>(container, instances).AsSingle(), ...);
    }

  private:
    struct TypeEntry {
        std::type_index concrete;
        std::function<SubstituteBinder(engine::di::DiContainer&)> bindInterfaces;
    };

    template <class TContract, class TConcrete>
    static TypeEntry MakeTypeEntry() {
        static_assert(std::is_base_of_v<TContract, TConcrete>, "a substitute class implements its contract");
        return TypeEntry{std::type_index(typeid(TConcrete)), [](engine::di::DiContainer& container) {
                             return SubstituteBinder(container.BindInterfacesTo<TConcrete>());
                         }};
    }

    static std::unordered_map<std::type_index, TypeEntry>& SubstituteType();
    static std::unordered_map<std::type_index, std::shared_ptr<void>>& SubstituteData();
};

}  // namespace RimoUtils
