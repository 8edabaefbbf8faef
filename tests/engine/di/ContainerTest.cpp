/*
 * Checks the dependency injection container from binding to disposal. Tests declare bindings,
 * resolve a type and compare addresses to see whether an instance is shared or new. Client gathers
 * constructor arguments, a supplied value and injected fields in one type, so several tests reuse
 * it. Failures to resolve are thrown as DiException with the types and container name in the text,
 * while exceptions from lifecycle roles are logged so that the other roles go on. The lifecycle
 * test records events through the global gLog, which must point at a live vector while any Role
 * exists.
 */
#include <engine/core/Log.h>
#include <engine/di/DiContainer.h>

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <memory>
#include <stdexcept>
#include <string>
#include <vector>

namespace engine::di {
namespace {

using ::testing::HasSubstr;

class IService {
  public:
    virtual ~IService() = default;
    virtual std::string Name() const = 0;
};
class IOther {
  public:
    virtual ~IOther() = default;
};
// Left without a binding in these tests, so it shows what an optional dependency receives when
// nothing provides it.
class IUnbound {
  public:
    virtual ~IUnbound() = default;
};

// With two polymorphic bases, the IOther part normally lies at another address than the Service
// object. The container must therefore adjust the pointer for each contract instead of reusing one
// raw address.
class Service : public IService, public IOther {
  public:
    using Interfaces = di::Interfaces<IService, IOther>;
    std::string Name() const override { return "service"; }
};
class OtherService : public IService {
  public:
    using Interfaces = di::Interfaces<IService>;
    std::string Name() const override { return "other"; }
};

// Serves both as an injected value and, in one lookup, as a binding identifier.
enum class ELayer { Local, Project };

// Constructor, value argument and field injection in one client.
class Client {
  public:
    using InjectCtor = Ctor<IService*, ELayer, DiContainer*>;
    Client(IService* service, ELayer layer, DiContainer* container)
        : service_(service), layer_(layer), container_(container) {}
    // Called by the container after construction. A vector field collects the matching bindings,
    // while a pointer passed to Optional becomes null when there is none.
    void Inject(Injector& in) {
        in(others_);
        in.Optional(missing_);
        injections_++;
    }
    IService* service_;
    ELayer layer_;
    DiContainer* container_;
    std::vector<IService*> others_;
    // Starts as a non-null marker that is never dereferenced, so finding null later proves that
    // the container wrote the field.
    IUnbound* missing_ = reinterpret_cast<IUnbound*>(1);
    int injections_ = 0;
};

TEST(DiContainer, BindingKindsResolveAsDeclared) {
    DiContainer container("Test");
    container.BindInterfacesAndSelfTo<Service>().AsSingle();
    // ELayer has no binding here, so the constructor can only get it from WithArguments.
    container.Bind<Client>().AsTransient().WithArguments(ELayer::Project);

    auto& service = container.Resolve<Service>();
    EXPECT_EQ(&container.Resolve<IService>(), &service) << "one single under every contract";
    // Both sides become void pointers, so this compares raw addresses. It holds only if the
    // container converted to the IOther part exactly as the compiler does.
    EXPECT_EQ(static_cast<void*>(&container.Resolve<IOther>()), static_cast<IOther*>(&service));

    auto& first = container.Resolve<Client>();
    auto& second = container.Resolve<Client>();
    EXPECT_NE(&first, &second) << "transient";
    EXPECT_EQ(first.service_, &service);
    EXPECT_EQ(first.layer_, ELayer::Project);
    EXPECT_EQ(first.container_, &container);
    EXPECT_EQ(first.others_, std::vector<IService*>{&service});
    EXPECT_EQ(first.missing_, nullptr) << "Optional of an unbound type";
    EXPECT_EQ(first.injections_, 1);
}

TEST(DiContainer, InstancesFactoriesIdentifiersAndConditions) {
    DiContainer container("Test");
    OtherService external;
    int factoryCalls = 0;
    container.Bind<IService>().FromInstance(external);
    // Shares the contract with the binding above, but the identifier keeps it out of plain
    // lookups, so resolving IService without an id is not ambiguous.
    container.Bind<IService>()
        .WithId("made")
        .FromMethod([&factoryCalls](DiContainer&) {
            ++factoryCalls;
            return std::make_unique<Service>();
        })
        .AsSingle();
    container.Bind<ELayer>().FromInstance(std::make_shared<ELayer>(ELayer::Local));
    // The condition makes this binding apply only while a Client is built, so a direct Resolve
    // still gives Local.
    container.Bind<ELayer>()
        .FromInstance(std::make_shared<ELayer>(ELayer::Project))
        .WhenInjectedInto<Client>();
    container.Bind<Client>().AsSingle();

    EXPECT_EQ(&container.Resolve<IService>(), &external);
    EXPECT_EQ(container.Resolve<IService>("made").Name(), "service");
    EXPECT_EQ(&container.Resolve<IService>("made"), &container.Resolve<IService>("made"));
    // Three lookups by id have run so far. AsSingle stores the first result, so the factory is not
    // called again.
    EXPECT_EQ(factoryCalls, 1);
    EXPECT_EQ(container.Resolve<ELayer>(), ELayer::Local);
    EXPECT_EQ(container.Resolve<Client>().layer_, ELayer::Project)
        << "conditional binding wins for its target";
    // TryResolve reports a missing binding as null where Resolve would throw.
    EXPECT_EQ(container.TryResolve<IService>(ELayer::Local), nullptr) << "enum id differs from string id";
}

TEST(DiContainer, ChildSeesParentAndResolveAllKeepsBindingOrder) {
    DiContainer parent("Project");
    parent.Bind<IService>().To<Service>().AsSingle();
    DiContainer child("Scene", &parent);
    child.Bind<IService>().To<OtherService>().AsSingle();
    child.Bind<IService, IOther>().To<Service>().AsSingle();

    // The two local bindings come first in the order they were declared, then the one from the
    // parent container.
    auto all = child.ResolveAll<IService>();
    ASSERT_EQ(all.size(), 3u);
    EXPECT_EQ(all[0]->Name(), "other");
    EXPECT_EQ(all[1]->Name(), "service");
    EXPECT_EQ(all[2], &parent.Resolve<IService>()) << "parents after the local bindings";
    EXPECT_EQ(child.ResolveAllLocal<IService>().size(), 2u);
    // Casts down to Service and then up to IOther, because the two interfaces are unrelated types.
    // Equality shows that one single stands behind both contracts.
    EXPECT_EQ(&child.Resolve<IOther>(), static_cast<IOther*>(static_cast<Service*>(all[1])));
    EXPECT_TRUE(child.HasBinding<IOther>());
    // Lookups go from child to parent only, so the parent does not learn of the child's binding.
    EXPECT_FALSE(parent.HasBinding<IOther>());
}

// Each constructor needs the other object finished first, so neither can be built. The declaration
// ahead of the definition lets CycleB name CycleA.
struct CycleA;
struct CycleB {
    using InjectCtor = Ctor<CycleA*>;
    explicit CycleB(CycleA*) {}
};
struct CycleA {
    using InjectCtor = Ctor<CycleB*>;
    explicit CycleA(CycleB*) {}
};
struct NeedsService {
    using InjectCtor = Ctor<IService*>;
    explicit NeedsService(IService*) {}
};

TEST(DiContainer, ErrorsNameTheTypesAndTheContext) {
    DiContainer container("[GAME CONTEXT]");
    container.Bind<CycleA>().AsSingle();
    container.Bind<CycleB>().AsSingle();
    container.Bind<NeedsService>().AsSingle();
    // Two equal bindings for one contract are accepted when declared. The error appears only when
    // a single IOther is asked for.
    container.Bind<IOther>().To<Service>().AsSingle();
    container.Bind<IOther>().To<Service>().AsSingle();

    // A message must contain all the listed parts, so wording between them may change without
    // breaking the test.
    struct Case {
        const char* name;
        std::function<void()> resolve;
        std::vector<std::string> parts;
    };
    const std::vector<Case> cases = {
        {"unbound",
         [&] { container.Resolve<OtherService>(); },
         {"Unable to resolve", "engine::di::(anonymous namespace)::OtherService", "'[GAME CONTEXT]'"}},
        {"unbound dependency",
         [&] { container.Resolve<NeedsService>(); },
         {"Unable to resolve", "IService", "while building", "NeedsService"}},
        {"ambiguous",
         [&] { container.Resolve<IOther>(); },
         {"Found 2 bindings", "IOther", "'[GAME CONTEXT]'", "Service"}},
        {"cycle",
         [&] { container.Resolve<CycleA>(); },
         {"Circular dependency", "CycleA' -> ", "CycleB", "[GAME CONTEXT]"}},
    };
    for (const auto& c : cases) {
        try {
            c.resolve();
            ADD_FAILURE() << c.name << ": no exception";
        } catch (const DiException& e) {
            for (const auto& part : c.parts) {
                EXPECT_THAT(e.what(), HasSubstr(part)) << c.name;
            }
        }
    }
    DiContainer abstractOnly("Ctx");
    // Without To, the contract is also the type to build, and an abstract class cannot be
    // constructed.
    abstractOnly.Bind<IService>();
    try {
        abstractOnly.Resolve<IService>();
        ADD_FAILURE() << "abstract: no exception";
    } catch (const DiException& e) {
        EXPECT_THAT(e.what(), HasSubstr("Cannot create 'engine::di::(anonymous namespace)::IService'"));
    }
}

// Unlike the constructor cycle above, this pair can be built, because both objects exist before
// their fields are filled.
struct FieldA;
struct FieldB {
    FieldA* a = nullptr;
    void Inject(Injector& in) { in(a); }
};
struct FieldA {
    FieldB* b = nullptr;
    void Inject(Injector& in) { in(b); }
};

TEST(DiContainer, SinglesMayReferenceEachOtherThroughFields) {
    DiContainer container("Test");
    container.Bind<FieldA>().AsSingle();
    container.Bind<FieldB>().AsSingle();
    auto& a = container.Resolve<FieldA>();
    // Works only if the container stores a single before injecting its fields. Building FieldA
    // asks for FieldB, whose own field must then find the FieldA already under way.
    EXPECT_EQ(a.b->a, &a);
}

class Recorder;
std::vector<std::string>* gLog = nullptr;

// Writes to gLog in its destructor too, so the pointer has to stay valid until the container has
// been destroyed.
class Role : public IInitializable, public ITickable, public ILateTickable, public IDisposable {
  public:
    explicit Role(std::string name) : name_(std::move(name)) {}
    void Initialize() override { gLog->push_back("init " + name_); }
    void Tick() override { gLog->push_back("tick " + name_); }
    void LateTick() override { gLog->push_back("late " + name_); }
    void Dispose() override { gLog->push_back("dispose " + name_); }
    ~Role() override { gLog->push_back("delete " + name_); }

  private:
    std::string name_;
};
struct Early : Role {
    Early() : Role("early") {}
};
struct Plain : Role {
    Plain() : Role("plain") {}
};
struct Late : Role {
    Late() : Role("late") {}
};
// Has no execution order of its own and throws at two stages, so the roles behind it prove that
// the loop continues after a failure.
struct Throwing : public IInitializable, public ITickable {
    void Initialize() override { throw std::runtime_error("init broke"); }
    void Tick() override { throw std::runtime_error("tick broke"); }
};
struct Eager {
    Eager() { gLog->push_back("eager"); }
};

TEST(DiContainer, RolesRunInExecutionOrderAndFailuresAreLogged) {
    std::vector<std::string> log;
    gLog = &log;
    core::LogCapture capture;
    {
        DiContainer container("Ctx");
        container.BindExecutionOrder<Early>(-1000);
        container.BindExecutionOrder<Late>(10);
        // Bound in a different order from the one they run in: -1000 puts Early first, 10 puts
        // Late last, and Plain without a number falls between.
        container.BindInterfacesTo<Late>().AsSingle();
        container.BindInterfacesTo<Plain>().AsSingle();
        container.BindInterfacesTo<Throwing>().AsSingle();
        container.BindInterfacesTo<Early>().AsSingle();
        // Nothing resolves Eager, so only NonLazy gets it built, ahead of the first Initialize.
        container.Bind<Eager>().AsSingle().NonLazy();
        container.Start();
        container.Tick();
        container.LateTick();
        container.Dispose();
        // The second call must add nothing to the log: disposal happens once per role.
        container.Dispose();
    }
    // Reset only after the block has ended, since leaving it destroys the roles and logs the
    // "delete" entries.
    gLog = nullptr;
    // Dispose runs in reverse execution order, with Late first. The deletes instead follow the
    // reverse of the binding order, which puts Early first and Late last.
    const std::vector<std::string> expected = {
        "eager",         "init early",   "init plain",   "init late",   "tick early",   "tick plain",
        "tick late",     "late early",   "late plain",   "late late",   "dispose late", "dispose plain",
        "dispose early", "delete early", "delete plain", "delete late",
    };
    EXPECT_EQ(log, expected);
    EXPECT_TRUE(capture.Contains("init broke", spdlog::level::err));
    EXPECT_TRUE(capture.Contains("tick broke", spdlog::level::err));
}

TEST(DiContainer, InstantiateInjectsWithoutBindingAndRebindReplaces) {
    DiContainer container("Test");
    container.BindInterfacesTo<Service>().AsSingle();
    // Client itself is not bound. The layer comes from the argument, the service from its binding,
    // and field injection still runs once.
    auto client = container.Instantiate<Client>(ELayer::Local);
    EXPECT_EQ(client->service_->Name(), "service");
    EXPECT_EQ(client->injections_, 1);
    // Replaces only the IService contract. The earlier binding keeps serving IOther, as the last
    // check shows.
    container.Rebind<IService>().To<OtherService>().AsSingle();
    EXPECT_EQ(container.Resolve<IService>().Name(), "other");
    EXPECT_TRUE(container.HasBinding<IOther>());
}

}  // namespace
}  // namespace engine::di
