/*
 * Drives a whole engine through scene loads and frames to pin when contexts start, what they
 * inject and in what order they tick and dispose. The fixture registers a project installer and
 * two scenes before any test calls Start, and a scene context is built when "Level" loads. Roles
 * from both containers append lines to one shared log, so each expected vector fixes the order
 * across project and scene. Destroying the engine is part of the tests, since teardown writes the
 * last lines.
 */
#include <engine/core/Engine.h>
#include <engine/core/GameObject.h>
#include <engine/core/Log.h>
#include <engine/core/Ref.h>
#include <engine/core/SceneManager.h>
#include <engine/core/Templates.h>
#include <engine/di/ProjectContext.h>
#include <engine/di/SceneContext.h>

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

namespace engine::di {
namespace {

// The containers construct the roles, so the roles reach the current fixture's log through this
// pointer. It must stay set until the engine is gone, because Dispose writes through it.
std::vector<std::string>* gLog = nullptr;

struct Service {
    std::string name;
};

class NamedRole : public IInitializable, public ITickable, public IDisposable {
  public:
    using InjectCtor = Ctor<std::string, core::GameObject*>;
    explicit NamedRole(std::string name, core::GameObject* watched = nullptr)
        : name_(std::move(name)), watched_(watched) {}
    void Initialize() override { gLog->push_back("init " + name_); }
    void Tick() override { gLog->push_back("tick " + name_); }
    void Dispose() override {
        gLog->push_back("dispose " + name_ + (watched_ && watched_.Get() == nullptr ? " (object gone)" : ""));
    }

  private:
    std::string name_;
    core::Ref<core::GameObject> watched_;
};

// A behaviour that wants injection and records whether it got it before it woke.
class Injected : public core::Behaviour, public IInjectable {
  public:
    void Inject(Injector& in) override { in(service); }
    // Captures the state at wake time: an injection that comes later sets service but leaves this
    // flag false.
    void Awake() override { injectedBeforeAwake = service != nullptr; }
    Service* service = nullptr;
    bool injectedBeforeAwake = false;
};

class Contexts : public ::testing::Test {
  protected:
    // Installers are static and outlive a fixture, so old ones are cleared before this test's own
    // is registered. All registration happens before Start.
    Contexts() {
        gLog = &log;
        ProjectContext::ClearInstallers();
        ProjectContext::RegisterInstall([](DiContainer& c) {
            c.Bind<Service>().FromInstance(std::make_shared<Service>(Service{"project"}));
            // The cast gives the argument the type GameObject*, as InjectCtor lists it; a bare
            // nullptr would be deduced as std::nullptr_t.
            c.BindInterfacesTo<NamedRole>().AsSingle().WithArguments(std::string("project"),
                                                                     static_cast<core::GameObject*>(nullptr));
        });
        engine = std::make_unique<core::Engine>();
        engine->templates().Register("Widget", [](core::GameObject& root) { root.AddComponent<Injected>(); });
        // Captures this, so BuildLevel reads autoRun when the scene loads and not when it is
        // registered.
        engine->scenes().RegisterScene("Level", [this](core::Scene&) { BuildLevel(); });
        engine->scenes().RegisterScene("Empty", [](core::Scene&) {});
    }
    ~Contexts() override {
        // The engine goes first because its teardown still logs through gLog. If a test has
        // already reset it, this does nothing.
        engine.reset();
        ProjectContext::ClearInstallers();
        gLog = nullptr;
    }

    void BuildLevel() {
        auto& contextObject = core::GameObject::Create("[GAME CONTEXT]");
        auto& context = contextObject.AddComponent<SceneContext>();
        context.SetAutoRun(autoRun);
        auto* watched = &core::GameObject::Create("Watched");
        watched->AddComponent<Injected>();
        // The installer runs later, when the context starts, so it holds the raw pointer by value;
        // the scene's object must still exist then.
        context.AddInstaller([watched](DiContainer& c) {
            c.BindInterfacesTo<NamedRole>().AsSingle().WithArguments(std::string("scene"), watched);
        });
    }
    void Step(int frames = 1) {
        for (int i = 0; i < frames; ++i) {
            engine->Step();
        }
    }

    // Must be set before Start("Level"), which leads to BuildLevel reading it.
    bool autoRun = false;
    std::vector<std::string> log;
    std::unique_ptr<core::Engine> engine;
};

TEST_F(Contexts, SceneContextRunsByNameTicksAfterTheProjectAndDisposesBeforeItsObjects) {
    ASSERT_TRUE(engine->Start("Level"));
    Step();
    // Not even the project has initialised here: "init project" is first expected after Run.
    EXPECT_TRUE(log.empty()) << "a context that does not auto-run waits";
    auto* context = SceneContext::Find("[GAME CONTEXT]");
    ASSERT_NE(context, nullptr);
    EXPECT_EQ(SceneContext::Find("[MENU CONTEXT]"), nullptr);
    context->Run();
    auto* scenery = core::GameObject::Find("Watched")->GetComponent<Injected>();
    EXPECT_EQ(scenery->service->name, "project") << "scene objects are injected when the context runs";
    Step();
    // A second scene is loaded first so that one remains while "Level" unloads.
    ASSERT_NE(engine->scenes().LoadScene("Empty", core::LoadMode::Additive), nullptr);
    engine->scenes().UnloadSceneAsync("Level");
    // Unloading is asynchronous, so a few frames are stepped to let it finish.
    Step(3);
    const std::vector<std::string> expected = {"init project", "init scene",   "tick project",
                                               "tick scene",   "tick project", "dispose scene"};
    // Asserted, not just expected, because the next check takes iterators five entries in.
    ASSERT_GE(log.size(), expected.size());
    // The first five entries are fixed; how many ticks come before "dispose scene" is left open,
    // so that line is searched for separately.
    EXPECT_EQ(std::vector<std::string>(log.begin(), log.begin() + 5),
              std::vector<std::string>(expected.begin(), expected.begin() + 5));
    EXPECT_NE(std::find(log.begin(), log.end(), "dispose scene"), log.end())
        << "disposed while its objects lived";
    log.clear();
    engine.reset();
    // With the log cleared, an exact match also shows that the scene's role is not disposed a
    // second time at engine end.
    EXPECT_EQ(log, std::vector<std::string>{"dispose project"});
}

TEST_F(Contexts, AutoRunContextStartsBeforeItsFirstFrameAndEngineEndDisposesInOrder) {
    autoRun = true;
    ASSERT_TRUE(engine->Start("Level"));
    Step();
    EXPECT_EQ(log, (std::vector<std::string>{"init project", "init scene", "tick project", "tick scene"}));
    log.clear();
    engine.reset();
    // The scene goes before the project, the reverse of the initialisation order.
    EXPECT_EQ(log, (std::vector<std::string>{"dispose scene", "dispose project"}));
}

TEST_F(Contexts, TemplatesAreInjectedBeforeTheyWake) {
    autoRun = true;
    ASSERT_TRUE(engine->Start("Level"));
    Step();
    auto* context = SceneContext::Find("[GAME CONTEXT]");
    ASSERT_TRUE(context != nullptr && context->IsRunning());
    // Bound in the scene's container after it started, this hides the project's Service. The name
    // "scene" below therefore proves which container did the injecting.
    context->Container().Bind<Service>().FromInstance(std::make_shared<Service>(Service{"scene"}));

    auto& viaContainer = context->Container().InstantiatePrefab("Widget");
    // Goes through the engine's templates without naming a container, yet must get the same scene
    // injection.
    auto& viaTemplates = engine->templates().Instantiate("Widget");
    for (auto* object : {&viaContainer, &viaTemplates}) {
        auto* widget = object->GetComponent<Injected>();
        ASSERT_NE(widget->service, nullptr);
        EXPECT_EQ(widget->service->name, "scene");
        EXPECT_TRUE(widget->injectedBeforeAwake);
    }
    EXPECT_THROW(context->Container().InstantiatePrefab("Nope"), std::exception);
}

TEST_F(Contexts, AFailingContextIsReportedAndLeavesNothingRunning) {
    core::LogCapture capture;
    engine->scenes().RegisterScene("Broken", [](core::Scene&) {
        auto& context = core::GameObject::Create("[BROKEN]").AddComponent<SceneContext>();
        context.AddInstaller([](DiContainer& c) {
            // NonLazy makes the container build this at startup, so the null result fails the
            // start itself and not some later resolve.
            c.Bind<Injected>().FromMethod([](DiContainer&) -> Injected* { return nullptr; }).NonLazy();
        });
    });
    ASSERT_TRUE(engine->Start("Broken"));
    Step(2);
    EXPECT_TRUE(capture.Contains("failed to start", spdlog::level::err));
    EXPECT_FALSE(SceneContext::Find("[BROKEN]")->IsRunning());
    // Two steps give two project ticks, so the failed scene context did not stop its parent.
    EXPECT_EQ(std::count(log.begin(), log.end(), "tick project"), 2);
}

}  // namespace
}  // namespace engine::di
