/*
 * Creates, shares and injects objects as their bindings say, and drives those with an initialise,
 * tick or dispose role. A lookup uses an index by contract type and goes from this container up
 * through its parents; InstanceOf() then builds the object in the container that holds the
 * binding. Start() creates the eager objects, collects the role lists and initialises, Tick() and
 * LateTick() run those lists, and Dispose() takes everything down in reverse. After Dispose() no
 * binding can be added.
 */
#include <engine/core/Behaviour.h>
#include <engine/core/Engine.h>
#include <engine/core/GameObject.h>
#include <engine/core/Log.h>
#include <engine/core/Templates.h>
#include <engine/di/DiContainer.h>

#include "InstantiateGuard.h"

#include <algorithm>

namespace engine::di {

namespace {

// Gives 'Foo', or 'Foo' with id 'Bar' when there is an id, for error texts.
std::string Quoted(const std::string& typeName, const Id& id) {
    return id.IsNone() ? "'" + typeName + "'" : "'" + typeName + "' with id '" + id.ToString() + "'";
}

// Rethrows the current exception to read its text, so it must be called from inside a catch block;
// elsewhere the bare throw would end the program.
void LogRoleFailure(const char* role, const std::string& context) {
    try {
        throw;
    } catch (const std::exception& e) {
        core::Log().error("[DiContainer] {} failed in context '{}': {}", role, context, e.what());
    } catch (...) {
        core::Log().error("[DiContainer] {} failed in context '{}' with an unknown exception", role, context);
    }
}

}  // namespace

DiContainer::DiContainer(std::string name, DiContainer* parent) : name_(std::move(name)), parent_(parent) {}

DiContainer::~DiContainer() {
    Dispose();
}

detail::Binding& DiContainer::AddBinding() {
    if (disposed_) {
        throw DiException("[DiContainer] Cannot bind in the disposed context '" + name_ + "'");
    }
    // Held by pointer, so the returned reference and the raw pointers in the index stay valid when
    // bindings_ grows.
    auto binding = std::make_unique<detail::Binding>();
    // Position in adding order, 0 for the first; SortedRoles() breaks ties with it.
    binding->order = bindings_.size();
    bindings_.push_back(std::move(binding));
    // The index is rebuilt at the next lookup, so many bindings in a row cost one rebuild.
    indexDirty_ = true;
    return *bindings_.back();
}

void DiContainer::Reindex() {
    byContract_.clear();
    // Walking in adding order gives each list of the index that same order. A binding with several
    // contracts is entered under each.
    for (auto& binding : bindings_) {
        if (binding->removed) {
            continue;
        }
        for (const auto& contract : binding->contracts) {
            byContract_[contract.type].push_back(binding.get());
        }
    }
    indexDirty_ = false;
}

// Returns a list of its own, so callers may create objects while walking it, even if that adds
// bindings and rebuilds the index.
std::vector<detail::Binding*> DiContainer::Candidates(const std::type_index& type, const Id& id,
                                                      const detail::InjectContext* context) {
    if (indexDirty_) {
        Reindex();
    }
    std::vector<detail::Binding*> plain;
    std::vector<detail::Binding*> conditional;
    auto found = byContract_.find(type);
    if (found == byContract_.end()) {
        return plain;
    }
    for (auto* binding : found->second) {
        if (binding->removed || !(binding->id == id)) {
            continue;
        }
        // A binding with a target condition counts only for a requester of exactly that type, and
        // not at all without a context.
        if (!binding->whenInjectedInto) {
            plain.push_back(binding);
        } else if (context != nullptr && context->target && *context->target == *binding->whenInjectedInto) {
            conditional.push_back(binding);
        }
    }
    // A binding made for this very target wins over the general ones.
    return conditional.empty() ? plain : conditional;
}

// Makes the same choice as Candidates() without building lists, so a change to the matching rules
// belongs in both. The returned pointer is the last match and is the answer only when count is 1.
detail::Binding* DiContainer::FindSingle(const std::type_index& type, const Id& id,
                                         const detail::InjectContext* context, int& count) {
    if (indexDirty_) {
        Reindex();
    }
    count = 0;
    auto found = byContract_.find(type);
    if (found == byContract_.end()) {
        return nullptr;
    }
    detail::Binding* plain = nullptr;
    detail::Binding* conditional = nullptr;
    int plainCount = 0;
    int conditionalCount = 0;
    for (auto* binding : found->second) {
        if (binding->removed || !(binding->id == id)) {
            continue;
        }
        if (!binding->whenInjectedInto) {
            plain = binding;
            ++plainCount;
        } else if (context != nullptr && context->target && *context->target == *binding->whenInjectedInto) {
            conditional = binding;
            ++conditionalCount;
        }
    }
    if (conditionalCount > 0) {
        count = conditionalCount;
        return conditional;
    }
    count = plainCount;
    return plain;
}

// The nearest container with a match ends the search, so a scene's binding hides the project's.
// Two matches there throw, even if a parent holds just one.
void* DiContainer::ResolveSingle(const std::type_index& type, const Id& id, detail::InjectContext* context,
                                 bool optional, bool localOnly, std::string (*typeName)()) {
    static const std::type_index busType(typeid(SignalBus));
    // The bus needs no binding. If this container or an ancestor installed one, the requester gets
    // this container's own bus, created now if needed, so its subscriptions end with this context.
    if (type == busType && id.IsNone()) {
        for (DiContainer* at = this; at != nullptr; at = at->parent_) {
            if (at->busInstalled_) {
                return &Signals();
            }
        }
    }
    for (DiContainer* at = this; at != nullptr; at = localOnly ? nullptr : at->parent_) {
        int count = 0;
        auto* binding = at->FindSingle(type, id, context, count);
        if (count == 0) {
            continue;
        }
        if (count > 1) {
            std::string names;
            // The full list is built only on this error path, to name the clashing classes.
            for (const auto* candidate : at->Candidates(type, id, context)) {
                names += (names.empty() ? "" : ", ") + candidate->concreteName;
            }
            throw DiException("[DiContainer] Found " + std::to_string(count) + " bindings of " +
                              Quoted(typeName ? typeName() : TypeName(type), id) + " in context '" +
                              at->name_ + "' where one was expected: " + names + BuildChain());
        }
        // An existing single is used directly. Otherwise the holder of the binding builds it, so a
        // project object takes its dependencies from the project even when a scene asks for it.
        void* object = binding->scope == detail::Binding::Scope::Single && binding->instance != nullptr
                           ? binding->instance
                           : at->InstanceOf(*binding, context);
        return binding->CastTo(type, object);
    }
    if (optional) {
        return nullptr;
    }
    throw DiException("[DiContainer] Unable to resolve " +
                      Quoted(typeName ? typeName() : TypeName(type), id) + " in context '" + name_ + "'" +
                      (localOnly ? " (looked in this context only)" : "") + BuildChain());
}

// Nothing is hidden here: one match in this container and two in its parent give three entries,
// own ones first. No match gives an empty list, not an error.
std::vector<void*> DiContainer::ResolveMany(const std::type_index& type, const Id& id,
                                            detail::InjectContext* context, bool localOnly) {
    std::vector<void*> result;
    for (DiContainer* at = this; at != nullptr; at = localOnly ? nullptr : at->parent_) {
        for (auto* binding : at->Candidates(type, id, context)) {
            result.push_back(binding->CastTo(type, at->InstanceOf(*binding, context)));
        }
    }
    return result;
}

// The destructor pops the name even when a factory throws, which keeps building_ in step with the
// nested creations.
DiContainer::BuildScope::BuildScope(DiContainer& owner, const std::string& name) : container(owner) {
    container.building_.push_back(name);
}

DiContainer::BuildScope::~BuildScope() {
    container.building_.pop_back();
}

// With A under construction and asking for B, gives " while building 'A' -> 'B'"; empty when
// nothing is being built.
std::string DiContainer::BuildChain() const {
    if (building_.empty()) {
        return "";
    }
    std::string chain;
    for (const auto& name : building_) {
        chain += (chain.empty() ? "'" : " -> '") + name + "'";
    }
    return " while building " + chain;
}

// Returns the stored object of a single binding, or creates one. Bindings of another scope run
// their create function on every call.
void* DiContainer::InstanceOf(detail::Binding& binding, detail::InjectContext* /*requester*/) {
    using Scope = detail::Binding::Scope;
    const bool single = binding.scope == Scope::Single;
    if (single && binding.instance != nullptr) {
        return binding.instance;
    }
    // Single bindings that construct the same class share one object: the second takes what the
    // first stored.
    if (single && binding.constructed) {
        auto shared = sharedSingles_.find(*binding.concrete);
        if (shared != sharedSingles_.end()) {
            binding.instance = shared->second;
            return binding.instance;
        }
    }
    // The binding is already being created further up the stack. The text starts at its first
    // appearance: with X, A and B under way and A asked for again, it reads 'A' -> 'B' -> 'A',
    // without X.
    if (std::find(buildingBindings_.begin(), buildingBindings_.end(), &binding) != buildingBindings_.end()) {
        std::string chain;
        bool inCycle = false;
        for (std::size_t i = 0; i < buildingBindings_.size(); ++i) {
            inCycle = inCycle || buildingBindings_[i] == &binding;
            if (inCycle) {
                chain += "'" + buildingBindings_[i]->concreteName + "' -> ";
            }
        }
        throw DiException("[DiContainer] Circular dependency in context '" + name_ + "': " + chain + "'" +
                          binding.concreteName + "'");
    }
    if (!binding.create) {
        std::string contract =
            binding.contracts.empty() ? binding.concreteName : TypeName(binding.contracts[0].type);
        throw DiException(
            "[DiContainer] Cannot create '" + binding.concreteName + "' for '" + contract + "' in context '" +
            name_ + "': it is abstract or lacks InjectCtor; bind it To a class, FromInstance or FromMethod" +
            BuildChain());
    }

    BuildScope scope(*this, binding.concreteName);
    buildingBindings_.push_back(&binding);
    // Pops on every way out, so a throwing factory does not leave the binding looking like part of
    // a cycle.
    struct PopBinding {
        std::vector<const detail::Binding*>& list;
        ~PopBinding() { list.pop_back(); }
    } pop{buildingBindings_};

    detail::InjectContext context{this, &binding, binding.concrete};
    detail::Created created = binding.create(context);
    if (created.object == nullptr) {
        throw DiException("[DiContainer] The factory of '" + binding.concreteName + "' in context '" + name_ +
                          "' returned nothing" + BuildChain());
    }
    // Dependencies created inside the factory were added before this object, so Dispose(), going
    // backwards, destroys it before them. An owned object that is not a single also stays here
    // until then.
    if (created.owner) {
        owned_.push_back(std::move(created.owner));
    }
    if (single) {
        binding.instance = created.object;
        if (binding.constructed) {
            sharedSingles_[*binding.concrete] = created.object;
        }
    }
    // Stored before field injection, so two singles may inject each other through fields.
    if (binding.inject && MarkInjected(created.object)) {
        binding.inject(created.object, context);
    }
    // After injection, so the callbacks receive an object with its fields filled. Returning a
    // stored single does not run them again.
    for (const auto& callback : binding.onInstantiated) {
        callback(*this, created.object);
    }
    return created.object;
}

void DiContainer::InjectGameObject(core::GameObject& object) {
    for (auto* injectable : object.GetComponentsInChildren<IInjectable>(true)) {
        // Skips an object already marked, so a component that is also bound is not injected twice
        // by this container.
        if (!MarkInjected(injectable)) {
            continue;
        }
        // typeid of the object gives its real class rather than IInjectable, so bindings
        // conditional on that class match.
        detail::InjectContext context{this, nullptr, std::type_index(typeid(*injectable))};
        Injector injector(context);
        injectable->Inject(injector);
    }
}

core::GameObject& DiContainer::InstantiatePrefab(const std::string& templateName, core::Transform* parent) {
    // Stays alive until the return, so it covers the whole instantiation.
    detail::InstantiateGuard guard(*this);
    auto& object = core::Engine::Current().templates().Instantiate(templateName, parent);
    return object;
}

core::GameObject& DiContainer::InstantiatePrefab(const std::string& templateName, const glm::vec3& position,
                                                 const glm::quat& rotation, core::Transform* parent) {
    detail::InstantiateGuard guard(*this);
    return core::Engine::Current().templates().Instantiate(templateName, position, rotation, parent);
}

// Created on first use. Its parent is chosen once, as the nearest ancestor bus that exists at that
// moment; one made later is not linked.
SignalBus& DiContainer::Signals() {
    if (!signals_) {
        SignalBus* parentBus = nullptr;
        for (DiContainer* at = parent_; at != nullptr && parentBus == nullptr; at = at->parent_) {
            if (at->signals_) {
                parentBus = at->signals_.get();
            }
        }
        signals_ = std::make_unique<SignalBus>(name_, parentBus);
    }
    return *signals_;
}

void DiContainer::InstallSignalBus() {
    busInstalled_ = true;
    Signals();
}

// The nearest container with an entry for the class wins, so a scene can override the project's
// order; without any entry it is 0.
int DiContainer::ExecutionOrder(const std::type_index& concrete) const {
    for (const DiContainer* at = this; at != nullptr; at = at->parent_) {
        auto found = at->executionOrder_.find(concrete);
        if (found != at->executionOrder_.end()) {
            return found->second;
        }
    }
    return 0;
}

// Creates the objects bound to Role and sorts them by execution order, then by binding order.
// Bindings 0, 1 and 2 with orders 0, -10 and 0 come out as 1, 0, 2, or as 2, 0, 1 when reversed.
template <class Role>
std::vector<Role*> DiContainer::SortedRoles(bool reverse) {
    const std::type_index type(typeid(Role));
    struct Entry {
        Role* role;
        int order;
        std::size_t index;
    };
    std::vector<Entry> entries;
    // Empty id and no requester: bindings with an id or a target condition take no part.
    for (auto* binding : Candidates(type, Id(), nullptr)) {
        auto* role = static_cast<Role*>(binding->CastTo(type, InstanceOf(*binding, nullptr)));
        // Several bindings may lead to one object; it is listed once, with the values of the
        // first.
        if (std::none_of(entries.begin(), entries.end(), [role](const Entry& e) { return e.role == role; })) {
            entries.push_back({role, ExecutionOrder(*binding->concrete), binding->order});
        }
    }
    std::stable_sort(entries.begin(), entries.end(), [](const Entry& a, const Entry& b) {
        return a.order != b.order ? a.order < b.order : a.index < b.index;
    });
    std::vector<Role*> roles;
    for (const auto& entry : entries) {
        roles.push_back(entry.role);
    }
    if (reverse) {
        std::reverse(roles.begin(), roles.end());
    }
    return roles;
}

void DiContainer::Start() {
    if (started_ || disposed_) {
        return;
    }
    // Set first, so a Start() call made by an object under creation returns at once.
    started_ = true;
    // Eager objects may bind more while they are created; walk by index.
    for (std::size_t i = 0; i < bindings_.size(); ++i) {
        auto& binding = *bindings_[i];
        if (binding.nonLazy && !binding.removed) {
            InstanceOf(binding, nullptr);
        }
    }
    // All four lists are taken before the first Initialize(), so every listed object exists by
    // then. Roles bound during Initialize() are not picked up.
    auto initializables = SortedRoles<IInitializable>();
    tickables_ = SortedRoles<ITickable>();
    lateTickables_ = SortedRoles<ILateTickable>();
    disposables_ = SortedRoles<IDisposable>(true);
    for (auto* initializable : initializables) {
        // A failing Initialize() is logged and the others still run, whereas an error while
        // creating objects above leaves Start().
        try {
            initializable->Initialize();
        } catch (...) {
            LogRoleFailure("Initialize", name_);
        }
    }
}

void DiContainer::Tick() {
    // Both conditions are read at each step, because a tickable may dispose this container, which
    // empties the list.
    for (std::size_t i = 0; i < tickables_.size() && !disposed_; ++i) {
        try {
            tickables_[i]->Tick();
        } catch (...) {
            LogRoleFailure("Tick", name_);
        }
    }
}

void DiContainer::LateTick() {
    for (std::size_t i = 0; i < lateTickables_.size() && !disposed_; ++i) {
        try {
            lateTickables_[i]->LateTick();
        } catch (...) {
            LogRoleFailure("LateTick", name_);
        }
    }
}

void DiContainer::Dispose() {
    if (disposed_) {
        return;
    }
    // Set first, so a nested Dispose() returns and a tick loop in progress stops.
    disposed_ = true;
    // Already reversed by Start(), so what was initialised last is disposed first.
    auto disposables = std::move(disposables_);
    tickables_.clear();
    lateTickables_.clear();
    for (auto* disposable : disposables) {
        try {
            disposable->Dispose();
        } catch (...) {
            LogRoleFailure("Dispose", name_);
        }
    }
    // Ends the subscriptions before the owned objects go, so a signal fired from a destructor does
    // not reach a subscriber already destroyed.
    if (signals_) {
        signals_->Dispose();
    }
    // Last created first: a later object may use an earlier one while it is destroyed.
    while (!owned_.empty()) {
        // Off the list before it is destroyed, so owned_ is consistent if the destructor calls
        // back into this container.
        auto last = std::move(owned_.back());
        owned_.pop_back();
        last.reset();
    }
    sharedSingles_.clear();
    byContract_.clear();
    bindings_.clear();
    injected_.clear();
    // Released after the owned objects, which may hold a reference to the bus from their
    // injection.
    signals_.reset();
}

}  // namespace engine::di
