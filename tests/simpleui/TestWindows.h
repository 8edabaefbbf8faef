/*
 * Supplies lettered windows, controllers and views for window tests, and the code that binds them
 * into a container. A single character as template argument makes each view, controller and window
 * a type of its own, and also gives the window its name and the view its template name. Binding a
 * view first registers a template with the current engine and then binds the controller and view
 * to that template. When controllers are shown or hidden they append to one shared log, from which
 * a test can read the order.
 */
#pragma once

#include <string>
#include <vector>

#include <engine/core/Engine.h>
#include <engine/di/DiContainer.h>
#include <engine/ui/RectTransform.h>

#include <simpleui/UiBindExtensions.h>
#include <simpleui/UiController.h>
#include <simpleui/UiView.h>
#include <simpleui/WindowBase.h>
#include <simpleui/WindowRoles.h>

namespace SimpleUi::testing {

// Show/hide hooks of the test controllers, in order ("show A", "hide B").
inline std::vector<std::string>& HookLog() {
    // One log serves the whole test program and is not emptied between tests. A test that compares
    // its contents has to clear it first.
    static std::vector<std::string> log;
    return log;
}

template <char N>
class TestView : public UiView {};

template <char N>
class TestController : public UiController<TestView<N>> {
  public:
    // The this-> is required because View is a member of a base class that depends on N, where
    // plain lookup would not find it.
    TestView<N>* view() const { return this->View.Get(); }

  protected:
    // Appends the character to the text, so the controller for 'A' logs "show A".
    void OnShow() override { HookLog().push_back(std::string("show ") + N); }
    void OnHide() override { HookLog().push_back(std::string("hide ") + N); }
};

// Window C's controller refuses going back while `allowBack` is false.
class GuardController : public TestController<'C'>, public ICheckWindowBack {
  public:
    bool HasBack() override { return allowBack; }
    // Starts as false, so going back is refused until a test sets it to true.
    bool allowBack = false;
};

// The roles are added as extra base classes, so a window's behaviour is chosen in its alias.
// PopupN, for instance, is both IPopUp and INoneHidden.
template <char N, class TController, class... Roles>
class TestWindow : public WindowBase, public Roles... {
  public:
    std::string Name() const override { return std::string(1, N); }

  protected:
    void AddControllers() override { AddController<TController>(); }
};

using WindowA = TestWindow<'A', TestController<'A'>>;
using WindowB = TestWindow<'B', TestController<'B'>>;
using WindowH = TestWindow<'H', TestController<'H'>, INoneHidden>;
using WindowX = TestWindow<'X', TestController<'X'>, INoneBack>;
using WindowC = TestWindow<'C', GuardController>;
using PopupP = TestWindow<'P', TestController<'P'>, IPopUp>;
using PopupQ = TestWindow<'Q', TestController<'Q'>, IPopUp>;
using PopupN = TestWindow<'N', TestController<'N'>, IPopUp, INoneHidden>;

// Window M has two controllers; the first one's view must end on top.
class WindowM : public WindowBase {
  public:
    std::string Name() const override { return "M"; }

  protected:
    void AddControllers() override {
        AddController<TestController<'1'>>();
        AddController<TestController<'2'>>();
    }
};

template <char N>
void RegisterViewTemplate() {
    // Works on the current engine, so one must exist before this is called. The name, such as
    // "ViewA", has to match the one BindTestView passes on.
    engine::core::Engine::Current().templates().Register(std::string("View") + N,
                                                         [](engine::core::GameObject& root) {
                                                             root.AddComponent<engine::ui::RectTransform>();
                                                             root.AddComponent<TestView<N>>();
                                                         });
}

// The controller type must be the one the window adds. Window C adds GuardController, so its
// binding names that type while the view remains TestView<'C'>.
template <char N, class TController = TestController<N>>
void BindTestView(engine::di::DiContainer& container, engine::core::Transform* parent) {
    RegisterViewTemplate<N>();
    BindUiView<TController, TestView<N>>(container, std::string("View") + N, parent);
}

// Binds every test window and its views under `parent`.
inline void BindTestWindows(engine::di::DiContainer& container, engine::core::Transform* parent) {
    BindTestView<'A'>(container, parent);
    BindTestView<'B'>(container, parent);
    BindTestView<'H'>(container, parent);
    BindTestView<'X'>(container, parent);
    BindTestView<'C', GuardController>(container, parent);
    BindTestView<'P'>(container, parent);
    BindTestView<'Q'>(container, parent);
    BindTestView<'N'>(container, parent);
    // These two views have no window of their own. Both belong to window M, which adds their
    // controllers.
    BindTestView<'1'>(container, parent);
    BindTestView<'2'>(container, parent);
    container.BindInterfacesAndSelfTo<WindowA>().AsSingle();
    container.BindInterfacesAndSelfTo<WindowB>().AsSingle();
    container.BindInterfacesAndSelfTo<WindowH>().AsSingle();
    container.BindInterfacesAndSelfTo<WindowX>().AsSingle();
    container.BindInterfacesAndSelfTo<WindowC>().AsSingle();
    container.BindInterfacesAndSelfTo<PopupP>().AsSingle();
    container.BindInterfacesAndSelfTo<PopupQ>().AsSingle();
    container.BindInterfacesAndSelfTo<PopupN>().AsSingle();
    container.BindInterfacesAndSelfTo<WindowM>().AsSingle();
}

}  // namespace SimpleUi::testing
