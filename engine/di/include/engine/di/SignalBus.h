#pragma once

#include <cstddef>
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <type_traits>
#include <utility>
#include <vector>

#include <engine/di/Id.h>
#include <engine/di/TypeName.h>
#include <engine/rx/Disposable.h>
#include <engine/rx/Observable.h>

// Typed, synchronous publish/subscribe between parts that must not know each other. A signal is a plain
// record type; it must be declared (per identifier) before it is fired or subscribed to:
//
//   container.DeclareSignal<SignalSpeed>();
//   container.DeclareSignal<SignalOpenWindow>().WithId(EWindowLayer::Local);
//   bus.Subscribe<SignalSpeed>([this](const SignalSpeed& s) { Show(s.Speed); }).AddTo(gameObject());
//   bus.Fire(SignalSpeed{12});
//   bus.FireId(EWindowLayer::Local, SignalBackWindow{});
//
// Delivery happens inside Fire, in subscription order. A subscriber added during a fire first hears the next
// one; a subscriber removed during a fire is not called again. An exception in a subscriber is logged with
// its text and the other subscribers still run. Each context has its own bus: a scene's bus sees the signals
// declared in the project's, and ends the subscriptions made through it when the scene's context ends.
namespace engine::di {

// What Fire does when nobody listens.
enum class SignalRequirement { Optional, OptionalWithWarning, Required };

namespace detail {

std::size_t NextSignalTypeKey();

template <class T>
std::size_t SignalTypeKey() {
    static const std::size_t key = NextSignalTypeKey();
    return key;
}

struct SignalSubscriber {
    std::function<void(const void*)> callback;
    bool active = true;
};

struct SignalDeclaration {
    std::string typeName;
    Id id;
    SignalRequirement requirement = SignalRequirement::Optional;
    std::vector<std::shared_ptr<SignalSubscriber>> subscribers;
    int firing = 0;
    bool dirty = false;

    void Compact();
    std::size_t ActiveCount() const;
};

}  // namespace detail

class SignalBus {
  public:
    // Changes a declaration just made (identifier, subscriber requirement).
    class DeclarationBuilder {
      public:
        DeclarationBuilder(SignalBus& bus, std::size_t key,
                           std::shared_ptr<detail::SignalDeclaration> declaration)
            : bus_(&bus), key_(key), declaration_(std::move(declaration)) {}
        // Moves the declaration under identifier id (fails like a second declaration if that one exists).
        DeclarationBuilder& WithId(Id id);
        // Firing with no subscriber throws.
        DeclarationBuilder& RequireSubscriber();
        // Firing with no subscriber does nothing (the default).
        DeclarationBuilder& OptionalSubscriber();
        // Firing with no subscriber logs a warning.
        DeclarationBuilder& OptionalSubscriberWithWarning();

      private:
        SignalBus* bus_;
        std::size_t key_;
        std::shared_ptr<detail::SignalDeclaration> declaration_;
    };

    // contextName appears in error texts; parent is the bus of the parent context, if any.
    explicit SignalBus(std::string contextName = "context", SignalBus* parent = nullptr);
    ~SignalBus();
    SignalBus(const SignalBus&) = delete;
    SignalBus& operator=(const SignalBus&) = delete;

    // Declares T (under id). Declaring the same signal twice on one bus throws.
    template <class T>
    DeclarationBuilder DeclareSignal(const Id& id = {}) {
        const std::size_t key = detail::SignalTypeKey<T>();
        return DeclarationBuilder(*this, key, Declare(key, TypeName<T>(), id));
    }
    // True when T (under id) is declared on this bus or a parent.
    template <class T>
    bool IsDeclared(const Id& id = {}) const {
        return Find(detail::SignalTypeKey<T>(), id) != nullptr;
    }

    // Calls every subscriber of T (without identifier). Throws DiException when T is not declared.
    template <class T>
    void Fire(const T& signal) {
        FireKey(detail::SignalTypeKey<T>(), Id(), &signal, &TypeName<T>);
    }
    // Calls every subscriber of T under id.
    template <class T>
    void FireId(const Id& id, const T& signal) {
        FireKey(detail::SignalTypeKey<T>(), id, &signal, &TypeName<T>);
    }
    // As Fire, but returns false instead of throwing when T is not declared.
    template <class T>
    bool TryFire(const T& signal, const Id& id = {}) {
        if (Find(detail::SignalTypeKey<T>(), id) == nullptr) {
            return false;
        }
        FireKey(detail::SignalTypeKey<T>(), id, &signal, &TypeName<T>);
        return true;
    }

    // Calls callback (taking const T& or nothing) on every T fired without identifier, until the handle is
    // disposed or this bus is disposed. Throws DiException when T is not declared.
    template <class T, class F>
    rx::Disposable Subscribe(F callback) {
        return SubscribeId<T>(Id(), std::move(callback));
    }
    template <class T, class F>
    rx::Disposable SubscribeId(const Id& id, F callback) {
        std::function<void(const void*)> erased = [f = std::move(callback)](const void* signal) mutable {
            if constexpr (std::is_invocable_v<F&, const T&>) {
                f(*static_cast<const T*>(signal));
            } else {
                f();
            }
        };
        return SubscribeKey(detail::SignalTypeKey<T>(), id, std::move(erased), TypeName<T>());
    }

    // The signals of T (under id) as a stream; each subscription to it is a bus subscription.
    template <class T>
    rx::Observable<T> GetStream() {
        return GetStreamId<T>(Id());
    }
    template <class T>
    rx::Observable<T> GetStreamId(const Id& id) {
        std::weak_ptr<SignalBus*> self = self_;
        return rx::Observable<T>([self, id](rx::ObserverPtr<T> observer) {
            auto bus = self.lock();
            if (!bus) {
                return rx::Disposable();
            }
            return (*bus)->template SubscribeId<T>(id,
                                                   [observer](const T& signal) { observer->OnNext(signal); });
        });
    }

    // Active subscribers of T under id (0 when undeclared).
    template <class T>
    std::size_t SubscriberCount(const Id& id = {}) const {
        const auto* declaration = Find(detail::SignalTypeKey<T>(), id);
        return declaration != nullptr ? declaration->ActiveCount() : 0;
    }

    // Ends every subscription made through this bus and drops its declarations. Idempotent.
    void Dispose();
    const std::string& ContextName() const { return contextName_; }
    SignalBus* Parent() const { return parent_; }

  private:
    std::shared_ptr<detail::SignalDeclaration> Declare(std::size_t key, std::string typeName, const Id& id);
    void Move(std::size_t key, const std::shared_ptr<detail::SignalDeclaration>& declaration, Id id);
    detail::SignalDeclaration* Find(std::size_t key, const Id& id) const;
    std::shared_ptr<detail::SignalDeclaration> FindShared(std::size_t key, const Id& id) const;
    void FireKey(std::size_t key, const Id& id, const void* signal, std::string (*typeName)());
    rx::Disposable SubscribeKey(std::size_t key, const Id& id, std::function<void(const void*)> callback,
                                const std::string& typeName);

    struct Owned {
        std::weak_ptr<detail::SignalDeclaration> declaration;
        std::weak_ptr<detail::SignalSubscriber> subscriber;
    };

    std::string contextName_;
    SignalBus* parent_;
    // Indexed by signal type key; a type's declarations under its different identifiers.
    std::vector<std::vector<std::shared_ptr<detail::SignalDeclaration>>> declarations_;
    std::vector<Owned> owned_;
    std::size_t ownedLimit_ = 64;
    std::shared_ptr<SignalBus*> self_;
    bool disposed_ = false;
};

// A signal record of any type, kept to be fired later (a step that fires the signal it was given).
class AnySignal {
  public:
    template <class T>
    static AnySignal Of(T signal, Id id = {}) {
        AnySignal boxed;
        boxed.typeName_ = di::TypeName<T>();
        boxed.fire_ = [signal = std::move(signal), id = std::move(id)](SignalBus& bus) {
            id.IsNone() ? bus.Fire(signal) : bus.FireId(id, signal);
        };
        return boxed;
    }
    // Fires the record on bus (throws like Fire when its type is not declared); an empty one does nothing.
    void FireOn(SignalBus& bus) const {
        if (fire_) {
            fire_(bus);
        }
    }
    const std::string& TypeName() const { return typeName_; }

  private:
    std::function<void(SignalBus&)> fire_;
    std::string typeName_;
};

}  // namespace engine::di
