/*
 * Delivers typed signals to subscribers within a context and its parents. A signal must be
 * declared under a type key and id before it is fired or subscribed to, and lookups climb from a
 * bus to its parents. Unsubscribing only marks a subscriber inactive; the list is compacted once
 * no fire is walking it. Each bus also remembers the subscriptions made through it, so disposing
 * it detaches them even from declarations that belong to a parent.
 */
#include <engine/core/Log.h>
#include <engine/di/DiException.h>
#include <engine/di/SignalBus.h>

#include <algorithm>
#include <atomic>

namespace engine::di {

namespace detail {

// Keys count up from 0, and the atomic increment keeps concurrent callers from getting the same
// one. Small dense values matter because a bus uses the key as a vector index.
std::size_t NextSignalTypeKey() {
    static std::atomic<std::size_t> next{0};
    return next++;
}

void SignalDeclaration::Compact() {
    // Erasing during a fire would shift the positions being walked, so dirty stays set and the
    // outermost fire compacts when it ends.
    if (firing > 0 || !dirty) {
        return;
    }
    std::erase_if(subscribers, [](const std::shared_ptr<SignalSubscriber>& s) { return !s->active; });
    dirty = false;
}

std::size_t SignalDeclaration::ActiveCount() const {
    return static_cast<std::size_t>(
        std::count_if(subscribers.begin(), subscribers.end(),
                      [](const std::shared_ptr<SignalSubscriber>& s) { return s->active; }));
}

}  // namespace detail

namespace {

std::string Describe(const std::string& typeName, const Id& id) {
    return id.IsNone() ? "'" + typeName + "'" : "'" + typeName + "' with id '" + id.ToString() + "'";
}

}  // namespace

SignalBus::DeclarationBuilder& SignalBus::DeclarationBuilder::WithId(Id id) {
    // The declaration is already listed under its first id, so that id had to be free in this bus
    // as well as the new one.
    bus_->Move(key_, declaration_, std::move(id));
    return *this;
}

SignalBus::DeclarationBuilder& SignalBus::DeclarationBuilder::RequireSubscriber() {
    declaration_->requirement = SignalRequirement::Required;
    return *this;
}

SignalBus::DeclarationBuilder& SignalBus::DeclarationBuilder::OptionalSubscriber() {
    declaration_->requirement = SignalRequirement::Optional;
    return *this;
}

SignalBus::DeclarationBuilder& SignalBus::DeclarationBuilder::OptionalSubscriberWithWarning() {
    declaration_->requirement = SignalRequirement::OptionalWithWarning;
    return *this;
}

SignalBus::SignalBus(std::string contextName, SignalBus* parent)
    : contextName_(std::move(contextName)), parent_(parent), self_(std::make_shared<SignalBus*>(this)) {}

SignalBus::~SignalBus() {
    Dispose();
}

std::shared_ptr<detail::SignalDeclaration> SignalBus::Declare(std::size_t key, std::string typeName,
                                                              const Id& id) {
    if (disposed_) {
        throw DiException("[SignalBus] Cannot declare " + Describe(typeName, id) +
                          " on the disposed bus of context '" + contextName_ + "'");
    }
    // The key indexes the table directly: key 5 on an empty table grows it to 6 entries, leaving
    // the others without declarations.
    if (declarations_.size() <= key) {
        declarations_.resize(key + 1);
    }
    // One type may be declared several times in a bus as long as the ids differ. Parents are not
    // checked, so a child can shadow a parent's declaration.
    for (const auto& existing : declarations_[key]) {
        if (existing->id == id) {
            throw DiException("[SignalBus] Signal " + Describe(typeName, id) +
                              " is already declared in context '" + contextName_ + "'");
        }
    }
    auto declaration = std::make_shared<detail::SignalDeclaration>();
    declaration->typeName = std::move(typeName);
    declaration->id = id;
    declarations_[key].push_back(declaration);
    return declaration;
}

void SignalBus::Move(std::size_t key, const std::shared_ptr<detail::SignalDeclaration>& declaration, Id id) {
    if (declaration->id == id) {
        return;
    }
    // The check runs before the id is changed, so a clash throws and leaves the declaration under
    // its old id.
    for (const auto& existing : declarations_[key]) {
        if (existing->id == id) {
            throw DiException("[SignalBus] Signal " + Describe(declaration->typeName, id) +
                              " is already declared in context '" + contextName_ + "'");
        }
    }
    declaration->id = std::move(id);
}

detail::SignalDeclaration* SignalBus::Find(std::size_t key, const Id& id) const {
    for (const SignalBus* bus = this; bus != nullptr; bus = bus->parent_) {
        if (key < bus->declarations_.size()) {
            for (const auto& declaration : bus->declarations_[key]) {
                if (declaration->id == id) {
                    return declaration.get();
                }
            }
        }
    }
    return nullptr;
}

// Same nearest-first search as Find, but the caller shares ownership of the result.
std::shared_ptr<detail::SignalDeclaration> SignalBus::FindShared(std::size_t key, const Id& id) const {
    for (const SignalBus* bus = this; bus != nullptr; bus = bus->parent_) {
        if (key < bus->declarations_.size()) {
            for (const auto& declaration : bus->declarations_[key]) {
                if (declaration->id == id) {
                    return declaration;
                }
            }
        }
    }
    return nullptr;
}

void SignalBus::FireKey(std::size_t key, const Id& id, const void* signal, std::string (*typeName)()) {
    // Holding a shared pointer keeps the declaration and its list alive if a subscriber disposes
    // the declaring bus during the fire.
    auto declaration = FindShared(key, id);
    if (!declaration) {
        throw DiException("[SignalBus] Fired undeclared signal " + Describe(typeName(), id) +
                          " in context '" + contextName_ + "'");
    }
    auto& subscribers = declaration->subscribers;
    // Counts active subscribers rather than the list size, since entries unsubscribed during an
    // outer fire may still be listed.
    if (declaration->requirement != SignalRequirement::Optional && declaration->ActiveCount() == 0) {
        const std::string text = "[SignalBus] Fired signal " + Describe(declaration->typeName, id) +
                                 " with no subscriber in context '" + contextName_ + "'";
        if (declaration->requirement == SignalRequirement::Required) {
            throw DiException(text);
        }
        core::Log().warn("{}", text);
        return;
    }
    // A counter rather than a flag, because a subscriber may fire the same signal again: the inner
    // fire drops it from 2 to 1, and compaction waits for the outer one.
    ++declaration->firing;
    // Only those subscribed before this fire hear it; the list may grow while we walk it.
    const std::size_t count = subscribers.size();
    for (std::size_t i = 0; i < count; ++i) {
        // The raw pointer survives list growth, which moves the shared pointers but not the
        // subscribers, and no entry is erased while firing is above zero. Indexing afresh each
        // turn copes with reallocation.
        detail::SignalSubscriber* subscriber = subscribers[i].get();
        if (!subscriber->active) {
            continue;
        }
        // A failing subscriber is logged and the rest still hear the signal; the loop also goes on
        // to reach the decrement below, without which the list would never be compacted again.
        try {
            subscriber->callback(signal);
        } catch (const std::exception& e) {
            core::Log().error("[SignalBus] Subscriber of {} failed: {}", Describe(declaration->typeName, id),
                              e.what());
        } catch (...) {
            core::Log().error("[SignalBus] Subscriber of {} failed with an unknown exception",
                              Describe(declaration->typeName, id));
        }
    }
    --declaration->firing;
    declaration->Compact();
}

rx::Disposable SignalBus::SubscribeKey(std::size_t key, const Id& id,
                                       std::function<void(const void*)> callback,
                                       const std::string& typeName) {
    if (disposed_) {
        throw DiException("[SignalBus] Cannot subscribe to " + Describe(typeName, id) +
                          " on the disposed bus of context '" + contextName_ + "'");
    }
    auto declaration = FindShared(key, id);
    if (!declaration) {
        throw DiException("[SignalBus] Subscribed to undeclared signal " + Describe(typeName, id) +
                          " in context '" + contextName_ + "'");
    }
    auto subscriber = std::make_shared<detail::SignalSubscriber>();
    subscriber->callback = std::move(callback);
    declaration->subscribers.push_back(subscriber);

    // Prunes ended subscriptions only when the limit is reached, so the cost is spread over many
    // calls. With 100 left the next limit is 200; with 10 left it is 64.
    if (owned_.size() >= ownedLimit_) {
        std::erase_if(owned_, [](const Owned& o) {
            auto s = o.subscriber.lock();
            return !s || !s->active;
        });
        ownedLimit_ = std::max<std::size_t>(64, owned_.size() * 2);
    }
    owned_.push_back({declaration, subscriber});

    std::weak_ptr<detail::SignalDeclaration> weakDeclaration = declaration;
    std::weak_ptr<detail::SignalSubscriber> weakSubscriber = subscriber;
    // Weak captures let the disposable outlive the bus and do nothing then. The active check makes
    // a second disposal harmless.
    return rx::Disposable::Create([weakDeclaration, weakSubscriber] {
        auto s = weakSubscriber.lock();
        if (!s || !s->active) {
            return;
        }
        s->active = false;
        if (auto d = weakDeclaration.lock()) {
            d->dirty = true;
            d->Compact();
        }
    });
}

void SignalBus::Dispose() {
    if (disposed_) {
        return;
    }
    // Set before the teardown, so a repeated call returns at once and new declarations or
    // subscriptions throw.
    disposed_ = true;
    for (auto& owned : owned_) {
        auto subscriber = owned.subscriber.lock();
        if (!subscriber || !subscriber->active) {
            continue;
        }
        // Marking it inactive also silences a fire in progress, which skips this subscriber when
        // it gets there.
        subscriber->active = false;
        if (auto declaration = owned.declaration.lock()) {
            declaration->dirty = true;
            declaration->Compact();
        }
    }
    owned_.clear();
    declarations_.clear();
    self_.reset();
}

}  // namespace engine::di
