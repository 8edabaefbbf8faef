/*
 * Exercises the substitute registries, two binding helpers and the scene decorator by resolving
 * from real containers. The services differ in what Name() returns, so a resolved service tells
 * which object or class the container used. A key can have a substitute object and a substitute
 * class registered at the same time, and the binding calls differ in which of the two they read.
 * The registries are static and outlive a test, so the Substitutes fixture clears them in
 * TearDown; the plain TEST cases register nothing there and work on local containers.
 */
#include <rimoutils/Injection/BindingHelpers.h>
#include <rimoutils/Injection/ResourceSubstitute.h>

#include <engine/di/DiContainer.h>

#include <gtest/gtest.h>

#include <memory>
#include <stdexcept>
#include <string>
#include <typeindex>
#include <vector>

namespace RimoUtils {
namespace {

using engine::di::DiContainer;

class IService {
  public:
    virtual ~IService() = default;
    virtual std::string Name() const = 0;
};
class Shipped : public IService {
  public:
    using Interfaces = engine::di::Interfaces<IService>;
    std::string Name() const override { return "shipped"; }
};
class TestDouble : public IService {
  public:
    using Interfaces = engine::di::Interfaces<IService>;
    std::string Name() const override { return "double"; }
};
// Declares no Interfaces alias, unlike the other two services; the tests hand it over as a
// finished object under an explicit key. The constructor argument lets several instances be told
// apart.
class Named : public IService {
  public:
    explicit Named(std::string name) : name_(std::move(name)) {}
    std::string Name() const override { return name_; }

  private:
    std::string name_;
};

class Substitutes : public ::testing::Test {
  protected:
    // A substitute left behind would leak into the next test: its fallback checks would see the
    // wrong service, and adding the same key again would throw.
    void TearDown() override { ResourceSubstitute::Clear(); }
    DiContainer container{"test"};
};

TEST_F(Substitutes, EmptyRegistriesBindWhatTheInstallerNames) {
    Named asset("asset");
    ResourceSubstitute::BindSubstituteInterfacesTo<IService, Shipped>(container).AsSingle();
    EXPECT_EQ(container.Resolve<IService>().Name(), "shipped");

    DiContainer byInstance{"instance"};
    ResourceSubstitute::BindFromSubstitute<IService>(byInstance, asset).AsSingle();
    // Comparing addresses shows that the container hands out the caller's own object and not a
    // copy. The object therefore has to outlive its use through the container, which holds here
    // because asset is declared before byInstance.
    EXPECT_EQ(&byInstance.Resolve<IService>(), &asset);

    DiContainer byClass{"class"};
    ResourceSubstitute::BindFromSubstitute<IService, Shipped>(byClass).AsSingle();
    EXPECT_EQ(byClass.Resolve<IService>().Name(), "shipped");
}

TEST_F(Substitutes, EachBindingLooksOnlyAtItsOwnRegistry) {
    ResourceSubstitute::AddSubstitute<IService>(std::make_shared<Named>("registered instance"));
    // The interfaces binding reads substitute classes only: the instance is ignored.
    ResourceSubstitute::BindSubstituteInterfacesTo<IService, Shipped>(container).AsSingle();
    EXPECT_EQ(container.Resolve<IService>().Name(), "shipped");

    // Every helper gets a fresh container, so that an IService binding made by an earlier helper
    // can't answer for this one.
    DiContainer byClass{"class"};
    ResourceSubstitute::BindFromSubstitute<IService, Shipped>(byClass).AsSingle();
    EXPECT_EQ(byClass.Resolve<IService>().Name(), "registered instance");

    Named asset("asset");
    DiContainer started{"started"};
    // Continues a Bind that the caller has already started. The registered instance wins over the
    // asset passed as the fallback.
    ResourceSubstitute::FromSubstitute<IService>(started.Bind<IService>(), asset).AsSingle();
    EXPECT_EQ(started.Resolve<IService>().Name(), "registered instance");

    // Registering a class under a key that already has an object doesn't throw, because the
    // duplicate check treats the two kinds separately.
    ResourceSubstitute::AddSubstitute<IService, TestDouble>();
    DiContainer replaced{"replaced"};
    ResourceSubstitute::BindSubstituteInterfacesTo<IService, Shipped>(replaced).AsSingle();
    EXPECT_EQ(replaced.Resolve<IService>().Name(), "double");
}

TEST_F(Substitutes, RegistryOperations) {
    std::shared_ptr<IService> data;
    std::optional<std::type_index> type;
    // A miss is reported by the return value, and the out parameter stays null or empty; removing
    // an absent key returns false instead of throwing.
    EXPECT_FALSE(ResourceSubstitute::GetSubstituteData(data));
    EXPECT_EQ(data, nullptr);
    EXPECT_FALSE(ResourceSubstitute::GetSubstituteType<IService>(type));
    EXPECT_FALSE(type.has_value());
    EXPECT_FALSE(ResourceSubstitute::RemoveSubstitute<IService>());

    auto first = std::make_shared<Named>("first");
    ResourceSubstitute::AddSubstitute<IService>(first);
    // Add refuses a second object for the same key, while Replace below overwrites the first one.
    EXPECT_THROW(ResourceSubstitute::AddSubstitute<IService>(std::make_shared<Named>("again")),
                 std::invalid_argument);
    ResourceSubstitute::ReplaceSubstitute<IService>(std::make_shared<Named>("second"));
    ASSERT_TRUE(ResourceSubstitute::GetSubstituteData(data));
    EXPECT_EQ(data->Name(), "second");

    // Replace needs no earlier entry: no class is registered yet, so this call inserts Shipped and
    // the next one overwrites it with TestDouble.
    ResourceSubstitute::ReplaceSubstitute<IService, Shipped>();
    ResourceSubstitute::ReplaceSubstitute<IService, TestDouble>();
    ASSERT_TRUE(ResourceSubstitute::GetSubstituteType<IService>(type));
    EXPECT_EQ(*type, std::type_index(typeid(TestDouble)));

    // One Remove drops both the object and the class of the key. The locals still hold values from
    // the earlier lookups, so the return values are what counts in the next two checks.
    EXPECT_TRUE(ResourceSubstitute::RemoveSubstitute<IService>());
    EXPECT_FALSE(ResourceSubstitute::GetSubstituteData(data));
    EXPECT_FALSE(ResourceSubstitute::GetSubstituteType<IService>(type));

    ResourceSubstitute::AddSubstitute<IService, TestDouble>();
    ResourceSubstitute::Clear();
    EXPECT_FALSE(ResourceSubstitute::GetSubstituteType<IService>(type));
}

TEST_F(Substitutes, BindFromSubstitutionsBindsEachObjectUnderItsOwnClass) {
    Named kept("kept");
    Shipped shipped;
    auto substitute = std::make_shared<Shipped>();
    ResourceSubstitute::AddSubstitute<Shipped>(substitute);
    // The key is the static class of each argument, not IService. Named has no substitute, so kept
    // itself is bound; Shipped has one, so the registered object takes the place of shipped.
    ResourceSubstitute::BindFromSubstitutions(container, kept, shipped);
    EXPECT_EQ(&container.Resolve<Named>(), &kept);
    EXPECT_EQ(&container.Resolve<Shipped>(), substitute.get());
}

TEST(RebindValue, FactoryResultReplacesTheValueAndNullKeepsTheDefault) {
    DiContainer container{"test"};
    Named original("original");
    container.Bind<IService>().FromInstance(original);

    // A null result means "no replacement": the binding stays on the original instance.
    RebindValue<IService>(container, [](IService*) { return std::shared_ptr<IService>(); });
    EXPECT_EQ(&container.Resolve<IService>(), &original);

    IService* seen = nullptr;
    // The factory receives the currently bound value, which lets it wrap or inspect the default
    // before replacing it.
    RebindValue<IService>(container, [&seen](IService* current) {
        seen = current;
        return std::make_shared<Named>("made");
    });
    EXPECT_EQ(seen, &original);
    EXPECT_EQ(container.Resolve<IService>().Name(), "made");
}

// The first template argument is the result type and the rest are the parameters of Create, so
// this reads as string Create(string, int). With "bo" and 2 the loop gives "hi bo;hi bo;"; a count
// of zero or less gives an empty string.
class Greeter : public IFactory<std::string, std::string, int> {
  public:
    std::string Create(std::string name, int times) override {
        std::string out;
        for (int i = 0; i < times; ++i) {
            out += "hi " + name + ";";
        }
        return out;
    }
};

TEST(BindFactoryInterface, BindsOneSharedFactory) {
    DiContainer container{"test"};
    BindFactoryInterface<Greeter, std::string, std::string, int>(container);
    using Factory = IFactory<std::string, std::string, int>;
    auto& factory = container.Resolve<Factory>();
    // Two resolves return the same address, so the interface is bound to a single shared factory.
    EXPECT_EQ(&factory, &container.Resolve<Factory>());
    EXPECT_EQ(factory.Create("bo", 2), "hi bo;hi bo;");
}

// The decorated context has bound the shipped service; the decorator replaces it, its installer adds to the
// container, and its late installer sees both.
TEST(RunSceneDecorator, RunsDecoratorBindingsThenInstallersThenLateInstallersIntoTheGivenContainer) {
    DiContainer container{"decorated"};
    container.Bind<IService>().To<Shipped>().AsSingle();
    std::vector<std::string> order;
    engine::di::SceneDecoratorContext decorator;
    // Added out of order: the rounds, not the adding, decide.
    decorator.AddLateInstaller([&order](DiContainer& c) {
        // Resolving the string works only after the installer round has bound it, so a wrong round
        // order would fail here as well as in the recorded list.
        order.push_back("late saw " + c.Resolve<IService>().Name() + " and " + c.Resolve<std::string>());
    });
    decorator.AddInstaller([&order](DiContainer& c) {
        order.push_back("installer");
        c.Bind<std::string>().FromInstance(std::make_shared<std::string>("extra"));
    });
    decorator.AddDecoratorBinding([&order](DiContainer& c) {
        order.push_back("decorator");
        c.Rebind<IService>().FromInstance(std::make_shared<Named>("decorated")).AsSingle();
    });

    RunSceneDecorator(decorator, container);
    EXPECT_EQ(order, (std::vector<std::string>{"decorator", "installer", "late saw decorated and extra"}));
}

TEST(RunSceneDecorator, RoundsRunBeforeInitialiseAreRefused) {
    engine::di::SceneDecoratorContext decorator;
    bool ran = false;
    decorator.AddInstaller([&ran](DiContainer&) { ran = true; });
    // Calling a round directly, with no container given to the decorator, throws before an
    // installer is called; the flag confirms that nothing ran first.
    EXPECT_THROW(decorator.InstallInstallers(), std::logic_error);
    EXPECT_FALSE(ran);
}

}  // namespace
}  // namespace RimoUtils
