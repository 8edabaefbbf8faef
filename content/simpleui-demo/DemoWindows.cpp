/*
 * Builds the widget trees of a small window demo and wires them to their controllers. A registered
 * template fills an empty root with widgets and stores pointers to them in the view component; the
 * controller's Initialize later hangs its listeners on those pointers. Clicks and Escape do not
 * switch windows directly but send open or back requests over the signal bus. InstallDemoWindows
 * ties the parts together, and the initializer it binds opens the home window.
 */
#include "DemoWindows.h"

#include <cmath>

#include <engine/core/Engine.h>
#include <engine/input/Input.h>

#include <simpleui/SignalExtensions.h>
#include <simpleui/UiBindExtensions.h>

#include "DemoUi.h"

namespace doorzone::demo {

using engine::core::GameObject;

namespace {

// Indexed in step with SettingsView::levels: the template builds one toggle per entry and
// ShowSummary reads the name back by the same index.
const char* const kLevels[] = {"Easy", "Normal", "Hard"};

}  // namespace

void RegisterDemoViewTemplates() {
    auto& templates = engine::core::Engine::Current().templates();
    templates.Register(kHomeView, [](GameObject& root) {
        root.AddComponent<engine::ui::RectTransform>().Stretch();
        auto& view = root.AddComponent<HomeView>();
        auto& panel = MakeFill(root.transform(), "HomePanel");
        panel.AddComponent<engine::ui::Image>().SetColor(kPanel);
        MakeText(panel.transform(), "HomeTitle", "SimpleUi demo", {0.0f, 300.0f}, {480.0f, 60.0f}, 40.0f,
                 kLight);
        // The view keeps plain pointers to widgets in the object tree below it, so the controller
        // reaches them without a search by name.
        view.settings = &MakeButton(panel.transform(), "SettingsButton", "Settings", {0.0f, 80.0f});
        view.ask = &MakeButton(panel.transform(), "AskButton", "Ask a question", {0.0f, -20.0f});
        view.status = &MakeText(panel.transform(), "HomeStatus", "No answer yet", {0.0f, -160.0f},
                                {480.0f, 40.0f}, 26.0f, kLight);
    });
    templates.Register(kSettingsView, [](GameObject& root) {
        root.AddComponent<engine::ui::RectTransform>().Stretch();
        auto& view = root.AddComponent<SettingsView>();
        auto& panel = MakeFill(root.transform(), "SettingsPanel");
        panel.AddComponent<engine::ui::Image>().SetColor(kPanel);
        MakeText(panel.transform(), "SettingsTitle", "Settings", {0.0f, 300.0f}, {480.0f, 60.0f}, 40.0f,
                 kLight);
        auto& row = MakeRect(panel.transform(), "Difficulty", {0.0f, 140.0f}, {480.0f, 140.0f});
        view.difficulty = &row.AddComponent<SimpleUi::CustomToggleGroup>();
        // The count must match kLevels. With a step of 160 the toggles land at x = -160, 0 and
        // 160, an even split of the 480 wide row.
        for (int i = 0; i < 3; ++i) {
            auto& toggle = MakeToggle(row.transform(), std::string(kLevels[i]) + "Toggle", kLevels[i],
                                      {160.0f * static_cast<float>(i - 1), 0.0f});
            // Index 1, Normal, starts on and the other two start off.
            toggle.SetIsOnWithoutNotify(i == 1);
            toggle.SetGroup(view.difficulty);
            view.levels.push_back(&toggle);
        }
        // Must exist before the navigation loop below, which copies this pointer into each
        // toggle's down link; made later, those links would be null.
        view.volume = &MakeSlider(panel.transform(), "VolumeSlider", {0.0f, -10.0f}, {400.0f, 32.0f});
        // The maximum goes first, so the starting value of 5 is set against a range that reaches
        // 10 and not against the slider's earlier limit.
        view.volume->SetMaxValue(10.0f);
        view.volume->SetWholeNumbers(true);
        view.volume->SetValueWithoutNotify(5.0f);
        // The row steps sideways and drops straight to the slider, wherever in the row the selection is.
        for (std::size_t i = 0; i < view.levels.size(); ++i) {
            auto& navigation = view.levels[i]->navigation;
            navigation.mode = engine::ui::NavigationMode::Explicit;
            // The row does not wrap: Easy has no left neighbour and Hard no right one, while
            // Normal (i = 1) links to levels[0] and levels[2].
            navigation.selectOnLeft = i > 0 ? view.levels[i - 1] : nullptr;
            navigation.selectOnRight = i + 1 < view.levels.size() ? view.levels[i + 1] : nullptr;
            navigation.selectOnDown = view.volume;
        }
        view.summary = &MakeText(panel.transform(), "SettingsSummary", "", {0.0f, -80.0f}, {480.0f, 40.0f},
                                 26.0f, kLight);
        view.back = &MakeButton(panel.transform(), "BackButton", "Back", {0.0f, -200.0f});
    });
    templates.Register(kQuestionView, [](GameObject& root) {
        root.AddComponent<engine::ui::RectTransform>().Stretch();
        auto& view = root.AddComponent<QuestionView>();
        auto& backdrop = MakeFill(root.transform(), "QuestionBackdrop");
        backdrop.AddComponent<engine::ui::Image>().SetColor({0.0f, 0.0f, 0.0f, 0.55f});
        auto& panel =
            MakeImage(backdrop.transform(), "QuestionPanel", {0.0f, 0.0f}, {440.0f, 260.0f}, kLight, 18.0f);
        MakeText(panel.transform(), "QuestionText", "Do you like it?", {0.0f, 60.0f}, {400.0f, 50.0f}, 32.0f,
                 kInk);
        // Positions 210 apart and a width of 180 leave a gap of 30 between the two buttons.
        view.yes = &MakeButton(panel.transform(), "YesButton", "Yes", {-105.0f, -50.0f}, {180.0f, 64.0f});
        view.no = &MakeButton(panel.transform(), "NoButton", "No", {105.0f, -50.0f}, {180.0f, 64.0f});
    });
}

void HomeViewController::Inject(engine::di::Injector& in) {
    // This override replaces the base's injection, so the base has to be called by hand or its own
    // dependencies stay unset.
    UiController<HomeView>::Inject(in);
    in(_signalBus);
}

void HomeViewController::Initialize() {
    // The listeners capture this, so the controller must live as long as the buttons can fire.
    View->settings->onClick.Add([this] { SimpleUi::OpenWindow<SettingsWindow>(*_signalBus); });
    View->ask->onClick.Add([this] { SimpleUi::OpenWindow<QuestionPopUp>(*_signalBus); });
}

engine::ui::Selectable* HomeViewController::DefaultSelectable() {
    return View ? View->settings : nullptr;
}

// QuestionViewController calls this from outside the home window. Without a view the text is
// dropped, not kept for later.
void HomeViewController::SetStatus(const std::string& text) {
    if (View) {
        View->status->SetText(text);
    }
}

void SettingsViewController::Inject(engine::di::Injector& in) {
    UiController<SettingsView>::Inject(in);
    in(_signalBus);
}

void SettingsViewController::Initialize() {
    // The listeners ignore the new value because ShowSummary reads every widget again, so it does
    // not matter which toggle reported or in what order.
    for (auto* toggle : View->levels) {
        toggle->onValueChanged.Add([this](bool) { ShowSummary(); });
    }
    View->volume->onValueChanged.Add([this](float) { ShowSummary(); });
    View->back->onClick.Add([this] { SimpleUi::BackWindow(*_signalBus); });
    // The template set its starting values before these listeners existed, so the first text is
    // written here: "Normal, volume 5".
    ShowSummary();
}

engine::ui::Selectable* SettingsViewController::DefaultSelectable() {
    // Focus starts on the first toggle, Easy, even though Normal is the one switched on. front()
    // needs a non-empty list, which the template provides.
    return View ? View->levels.front() : nullptr;
}

void SettingsViewController::ShowSummary() {
    // Stays "none" when no toggle is on; if several were on, the last in row order would win.
    std::string level = "none";
    for (std::size_t i = 0; i < View->levels.size(); ++i) {
        if (View->levels[i]->isOn()) {
            level = kLevels[i];
        }
    }
    // Rounds before the cast, since a cast alone cuts the fraction off: 6.9999 would show as 6
    // instead of 7.
    View->summary->SetText(level + ", volume " +
                           std::to_string(static_cast<int>(std::lround(View->volume->value()))));
}

void QuestionViewController::Inject(engine::di::Injector& in) {
    UiController<QuestionView>::Inject(in);
    in(_signalBus);
    in(_home);
}

void QuestionViewController::Initialize() {
    View->yes->onClick.Add([this] { Answer(true); });
    View->no->onClick.Add([this] { Answer(false); });
}

engine::ui::Selectable* QuestionViewController::DefaultSelectable() {
    return View ? View->no : nullptr;
}

// Writes the answer straight to the home controller, then asks for the popup to close, so the
// status is already updated when the back request goes out.
void QuestionViewController::Answer(bool yes) {
    _home->SetStatus(yes ? "You answered yes" : "You answered no");
    SimpleUi::BackWindow(*_signalBus);
}

void DemoInitializer::Initialize() {
    SimpleUi::OpenWindow<HomeWindow>(*_signalBus);
}

void DemoInitializer::Tick() {
    // Sends the same back request as the Back button. On the question popup this leaves the status
    // text as it was, because Answer does not run.
    if (engine::input::Input::GetKeyDown(engine::input::Key::Escape)) {
        SimpleUi::BackWindow(*_signalBus);
    }
}

void InstallDemoWindows(engine::di::DiContainer& container, engine::core::Transform& canvas) {
    // The bindings below refer to the templates by name, so the names are registered first.
    RegisterDemoViewTemplates();
    SimpleUi::BindUiView<HomeViewController, HomeView>(container, kHomeView, &canvas);
    SimpleUi::BindUiView<SettingsViewController, SettingsView>(container, kSettingsView, &canvas);
    SimpleUi::BindUiView<QuestionViewController, QuestionView>(container, kQuestionView, &canvas);
    container.BindInterfacesAndSelfTo<HomeWindow>().AsSingle();
    container.BindInterfacesAndSelfTo<SettingsWindow>().AsSingle();
    container.BindInterfacesAndSelfTo<QuestionPopUp>().AsSingle();
    // Nothing else asks for the initializer, so NonLazy is what gets it created; without it no
    // window would be opened at the start.
    container.BindInterfacesTo<DemoInitializer>().AsSingle().NonLazy();
}

}  // namespace doorzone::demo
