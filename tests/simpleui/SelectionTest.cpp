/*
 * Tests that each registered window remembers its last selected widget and gets it back when it
 * regains focus. A menu window with two buttons is registered with its left one as default, and a
 * popup with one button is deliberately left unregistered. Selections go through the event system,
 * reach the mapper by a static event shared by all containers, and are recorded under that
 * mapper's current window. Tests drive windows with open and back signals and read the result as
 * widget names, with "-" for none.
 */
#include <memory>
#include <string>

#include <engine/di/DiContainer.h>

#include <simpleui/CustomButton.h>
#include <simpleui/SignalExtensions.h>
#include <simpleui/SimpleUiInstaller.h>
#include <simpleui/UiSelectableMapperManager.h>
#include <simpleui/WindowsController.h>

#include "SimpleUiFixture.h"
#include "TestWindows.h"

namespace SimpleUi::testing {
namespace {

// A view with two buttons side by side; a popup view with one.
class PairView : public UiView {
  public:
    CustomButton* left = nullptr;
    CustomButton* right = nullptr;
};
class SingleView : public UiView {
  public:
    CustomButton* button = nullptr;
};
class PairController : public UiController<PairView>, public IDefaultSelectable {
  public:
    PairView* view() const { return View.Get(); }
    // The left button is the default, so "A1" is the name expected wherever a remembered widget
    // can't be used.
    engine::ui::Selectable* DefaultSelectable() override { return View->left; }
};
class SingleController : public UiController<SingleView> {
  public:
    SingleView* view() const { return View.Get(); }
};
using MenuWindow = TestWindow<'A', PairController>;
using PopupWindow = TestWindow<'P', SingleController, IPopUp>;

class SelectionTest : public SimpleUiFixture {
  protected:
    SelectionTest() {
        auto& templates = engine_.templates();
        // The object names given here are what the assertions compare. The menu buttons sit at x =
        // -100 and x = 100 so that the hover test can aim at one without touching the other: at
        // the default width of 100 they span -150 to -50 and 50 to 150.
        templates.Register("PairView", [](engine::core::GameObject& root) {
            root.AddComponent<engine::ui::RectTransform>();
            auto& view = root.AddComponent<PairView>();
            view.left = &MakeRect(root.transform(), "A1", {-100, 0}).AddComponent<CustomButton>();
            view.right = &MakeRect(root.transform(), "A2", {100, 0}).AddComponent<CustomButton>();
        });
        templates.Register("SingleView", [](engine::core::GameObject& root) {
            root.AddComponent<engine::ui::RectTransform>();
            root.AddComponent<SingleView>().button =
                &MakeRect(root.transform(), "P1", {0, -200}).AddComponent<CustomButton>();
        });
        // The views and windows are bound before Start, and the mapper, bus and controllers are
        // resolved after it.
        context_ = MakeContext("[MENU]");
        BindUiView<PairController, PairView>(*context_, "PairView", canvas_);
        BindUiView<SingleController, SingleView>(*context_, "SingleView", canvas_);
        context_->BindInterfacesAndSelfTo<MenuWindow>().AsSingle();
        context_->BindInterfacesAndSelfTo<PopupWindow>().AsSingle();
        context_->Start();
        bus_ = &context_->Resolve<engine::di::SignalBus>();
        mapper_ = &context_->Resolve<UiSelectableMapperManager>();
        menu_ = context_->Resolve<PairController>().view();
        popup_ = context_->Resolve<SingleController>().view();
        // Just the menu window is registered. The popup tests depend on "P" having no entry, so
        // registering it here would change what they expect.
        auto& controller = context_->Resolve<PairController>();
        mapper_->Register<MenuWindow>(controller.DefaultSelectable());
    }

    // Returns the container unstarted, so the caller can still add bindings before calling Start.
    // Each call builds a separate bus and mapper, which the two-context test relies on.
    static std::unique_ptr<engine::di::DiContainer> MakeContext(const std::string& name) {
        auto context = std::make_unique<engine::di::DiContainer>(name);
        context->InstallSignalBus();
        SimpleUiInstaller::Install(*context, EWindowLayer::Local);
        return context;
    }

    void Select(engine::ui::Selectable& selectable) {
        // Selecting through the event system lets the widget announce the change itself, which is
        // how the mapper learns of it.
        events_->SetSelectedGameObject(&selectable.gameObject());
    }
    // A window without an entry reads as "-".
    std::string Remembered(const std::string& window) {
        auto* selectable = mapper_->Get(window);
        return selectable != nullptr ? selectable->gameObject().name() : "-";
    }

    std::unique_ptr<engine::di::DiContainer> context_;
    engine::di::SignalBus* bus_ = nullptr;
    UiSelectableMapperManager* mapper_ = nullptr;
    PairView* menu_ = nullptr;
    SingleView* popup_ = nullptr;
};

TEST_F(SelectionTest, EachWindowGetsItsRememberedWidgetBackWhenFocused) {
    Select(*popup_->button);
    EXPECT_EQ(Remembered("A"), "A1") << "a selection while no window is active is ignored";

    OpenWindow<MenuWindow>(*bus_);
    EXPECT_EQ(SelectedName(), "A1") << "the default widget is selected first";
    Select(*menu_->right);
    EXPECT_EQ(Remembered("A"), "A2");

    // The popup takes over as current window while the menu's entry stays untouched. Selecting P1
    // therefore leaves "A2" in place, and going back restores it.
    OpenWindow<PopupWindow>(*bus_);
    Select(*popup_->button);
    EXPECT_EQ(Remembered("A"), "A2") << "selections inside an unregistered popup are not recorded";
    EXPECT_EQ(mapper_->Get("P"), nullptr);
    BackWindow(*bus_);
    EXPECT_EQ(SelectedName(), "A2");

    OpenWindow<PopupWindow>(*bus_);
    // The remembered button is disabled while the popup is on top, so the check happens when the
    // menu regains focus. The fallback also overwrites the entry, which then reads "A1".
    menu_->right->SetInteractable(false);
    BackWindow(*bus_);
    EXPECT_EQ(SelectedName(), "A1") << "a non-interactable remembered widget falls back to the default";
    EXPECT_EQ(Remembered("A"), "A1");

    OpenWindow<PopupWindow>(*bus_);
    menu_->right->SetInteractable(true);
    Select(*menu_->right);
    engine::core::DestroyImmediate(menu_->right->gameObject());
    BackWindow(*bus_);
    EXPECT_EQ(SelectedName(), "A1") << "so does a destroyed one";
}

TEST_F(SelectionTest, HoveringAWidgetSelectsAndRecordsIt) {
    OpenWindow<MenuWindow>(*bus_);
    Step();
    MouseMove({100, 0});
    Step();
    EXPECT_EQ(SelectedName(), "A2");
    EXPECT_EQ(Remembered("A"), "A2");
    // Switched off on the right button alone. Moving to x = -100 still selects A1 by hovering, and
    // moving back to x = 100 leaves that selection where it was.
    menu_->right->pointerEnterSelecting = false;
    MouseMove({-100, 0});
    Step();
    MouseMove({100, 0});
    Step();
    EXPECT_EQ(SelectedName(), "A1") << "without pointerEnterSelecting hovering only highlights";
}

TEST_F(SelectionTest, RegistrationRules) {
    // The constructor has already registered "A", and a second registration under the same name
    // throws rather than replacing the first.
    EXPECT_THROW(mapper_->Register("A", menu_->right), std::invalid_argument);
    try {
        mapper_->ChangeCurrent("Nope", menu_->left);
        FAIL() << "an unregistered name must be refused";
    } catch (const std::invalid_argument& e) {
        EXPECT_STREQ(e.what(), "The Window(Nope) must be registered first");
    }
    // Unregistering an unknown name must pass quietly, in contrast to ChangeCurrent above, which
    // throws for one.
    mapper_->Unregister("Nope");
    mapper_->Unregister<MenuWindow>();
    EXPECT_EQ(mapper_->Get("A"), nullptr);
    OpenWindow<MenuWindow>(*bus_);
    EXPECT_EQ(SelectedName(), "-") << "an unregistered window selects nothing";
}

TEST_F(SelectionTest, EachContextRecordsOnlyUnderItsOwnCurrentWindowAndLeavesTheEventWhenDisposed) {
    // The event is static, so the count already includes other subscribers. Comparing with this
    // starting size keeps the test independent of how many there are.
    const std::size_t before = CustomSelectable::OnChangeSelect().size();
    auto other = MakeContext("[OTHER]");
    other->Start();
    auto& otherMapper = other->Resolve<UiSelectableMapperManager>();
    // The second context uses the same window name with a different widget. If it recorded the
    // menu's selection by mistake, its entry would change from P1 to A2.
    otherMapper.Register("A", popup_->button);
    EXPECT_EQ(CustomSelectable::OnChangeSelect().size(), before + 1);

    OpenWindow<MenuWindow>(*bus_);
    Select(*menu_->right);
    EXPECT_EQ(Remembered("A"), "A2");
    EXPECT_EQ(otherMapper.Get("A"), popup_->button) << "the other context has no current window";

    // Disposing must detach the mapper from the static event, which outlives the container and
    // would otherwise keep calling into it.
    other->Dispose();
    EXPECT_EQ(CustomSelectable::OnChangeSelect().size(), before);
}

}  // namespace
}  // namespace SimpleUi::testing
