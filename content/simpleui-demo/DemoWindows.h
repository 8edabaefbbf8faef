/*
 * Declares the views, controllers and windows of a three-window demo and the installer that binds
 * them. A view is a bag of widget pointers filled by its template, a controller holds the
 * behaviour for one view, and a window names the controller it shows. DemoWindow joins the last
 * two: it adds the controller, then hands that controller's default widget to the selection mapper
 * under the window's name. Controllers and the initializer share the signal bus, through which
 * windows are opened and closed.
 */
#pragma once

#include <string>
#include <vector>

#include <engine/di/DiContainer.h>
#include <engine/di/Roles.h>
#include <engine/di/SignalBus.h>
#include <engine/ui/Text.h>

#include <simpleui/CustomButton.h>
#include <simpleui/CustomSlider.h>
#include <simpleui/CustomToggle.h>
#include <simpleui/CustomToggleGroup.h>
#include <simpleui/ISelectableMapper.h>
#include <simpleui/UiController.h>
#include <simpleui/UiView.h>
#include <simpleui/WindowBase.h>
#include <simpleui/WindowRoles.h>

namespace doorzone::demo {

// Template names of the demo's views.
inline constexpr const char* kHomeView = "SimpleUiDemo.HomeView";
inline constexpr const char* kSettingsView = "SimpleUiDemo.SettingsView";
inline constexpr const char* kQuestionView = "SimpleUiDemo.QuestionView";

// Has to run before a view is built from one of the names above; InstallDemoWindows calls it
// first.
void RegisterDemoViewTemplates();

// The pointers are null until the template has run. They refer to widgets in the view's object
// tree and the view does not delete them.
class HomeView : public SimpleUi::UiView {
  public:
    SimpleUi::CustomButton* settings = nullptr;
    SimpleUi::CustomButton* ask = nullptr;
    engine::ui::Text* status = nullptr;
};

class SettingsView : public SimpleUi::UiView {
  public:
    SimpleUi::CustomToggleGroup* difficulty = nullptr;
    // In the order of the level names, left to right. ShowSummary and the left and right
    // navigation links both depend on it.
    std::vector<SimpleUi::CustomToggle*> levels;
    SimpleUi::CustomSlider* volume = nullptr;
    // Empty in the template; the controller fills it on Initialize and after each toggle or slider
    // change.
    engine::ui::Text* summary = nullptr;
    SimpleUi::CustomButton* back = nullptr;
};

class QuestionView : public SimpleUi::UiView {
  public:
    SimpleUi::CustomButton* yes = nullptr;
    SimpleUi::CustomButton* no = nullptr;
};

class HomeViewController : public SimpleUi::UiController<HomeView>,
                           public SimpleUi::IDefaultSelectable,
                           public engine::di::IInitializable {
  public:
    using Interfaces =
        engine::di::Interfaces<SimpleUi::UiController<HomeView>::Interfaces, SimpleUi::IDefaultSelectable>;

    void Inject(engine::di::Injector& in) override;
    // Needs the view and the signal bus in place, as it adds listeners to the view's buttons
    // without a null check.
    void Initialize() override;
    // Returns null while there is no view, so the result is worth asking for only once the view
    // exists.
    engine::ui::Selectable* DefaultSelectable() override;
    // Shows the last answer of the question popup.
    void SetStatus(const std::string& text);

  private:
    engine::di::SignalBus* _signalBus = nullptr;
};

class SettingsViewController : public SimpleUi::UiController<SettingsView>,
                               public SimpleUi::IDefaultSelectable,
                               public engine::di::IInitializable {
  public:
    using Interfaces = engine::di::Interfaces<SimpleUi::UiController<SettingsView>::Interfaces,
                                              SimpleUi::IDefaultSelectable>;

    void Inject(engine::di::Injector& in) override;
    void Initialize() override;
    engine::ui::Selectable* DefaultSelectable() override;

  private:
    // Rebuilds the whole line from the current widget state, for example "Hard, volume 7".
    // Requires a view.
    void ShowSummary();

    engine::di::SignalBus* _signalBus = nullptr;
};

class QuestionViewController : public SimpleUi::UiController<QuestionView>,
                               public SimpleUi::IDefaultSelectable,
                               public engine::di::IInitializable {
  public:
    using Interfaces = engine::di::Interfaces<SimpleUi::UiController<QuestionView>::Interfaces,
                                              SimpleUi::IDefaultSelectable>;

    void Inject(engine::di::Injector& in) override;
    void Initialize() override;
    // The safe answer has the focus.
    engine::ui::Selectable* DefaultSelectable() override;

  private:
    // Both buttons end here: it reports the choice to the home controller and then goes back.
    void Answer(bool yes);

    engine::di::SignalBus* _signalBus = nullptr;
    // Injected and not owned. Answer uses it without a null check, so injection must come before
    // the first click.
    HomeViewController* _home = nullptr;
};

// A window with one controller that registers its controller's default widget with the selection mapper.
template <class TController>
class DemoWindow : public SimpleUi::WindowBase {
  public:
    void Inject(engine::di::Injector& in) override {
        // Fetched before the base is injected, so the mapper is ready however early the base calls
        // AddControllers.
        in(_selectableMapper);
        WindowBase::Inject(in);
    }

  protected:
    void AddControllers() override {
        SimpleUi::IUiController* controller = nullptr;
        // Fills the pointer passed in, which the lines below then use.
        AddController<TController>(controller);
        // A cast across to a sibling base, which needs the runtime type. TController must
        // therefore implement IDefaultSelectable, as the three controllers above do.
        auto* selectable = dynamic_cast<SimpleUi::IDefaultSelectable*>(controller);
        // The widget is read once, at this moment, and stored under the window's name, so two
        // windows must not share a name.
        _selectableMapper->Register(Name(), selectable->DefaultSelectable());
    }

  private:
    SimpleUi::ISelectableMapper* _selectableMapper = nullptr;
};

// Marked INoneBack because it is the bottom window of the demo, with nothing opened before it to
// return to.
class HomeWindow : public DemoWindow<HomeViewController>, public SimpleUi::INoneBack {
  public:
    std::string Name() const override { return "Home"; }
};

class SettingsWindow : public DemoWindow<SettingsViewController> {
  public:
    std::string Name() const override { return "Settings"; }
};

// Marked IPopUp, unlike the other two windows; its template draws a half-transparent backdrop, so
// what lies behind can show through.
class QuestionPopUp : public DemoWindow<QuestionViewController>, public SimpleUi::IPopUp {
  public:
    std::string Name() const override { return "Question"; }
};

// Opens the home window when the context starts; Escape goes back.
class DemoInitializer : public engine::di::IInitializable, public engine::di::ITickable {
  public:
    using InjectCtor = engine::di::Ctor<engine::di::SignalBus*>;
    // The bus arrives through the constructor, as listed in InjectCtor, so it is set before
    // Initialize or Tick can run.
    explicit DemoInitializer(engine::di::SignalBus* signalBus) : _signalBus(signalBus) {}

    void Initialize() override;
    void Tick() override;

  private:
    engine::di::SignalBus* _signalBus;
};

// Binds the demo's views (under `canvas`), controllers, windows and initializer.
void InstallDemoWindows(engine::di::DiContainer& container, engine::core::Transform& canvas);

}  // namespace doorzone::demo
