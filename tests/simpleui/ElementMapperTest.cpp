/*
 * Checks how "Window.Element" paths are parsed, how elements of the open window are looked up by
 * such paths, and how a raycaster filter limits which objects receive hits. The mapper tests start
 * a container with one window, attach named elements to its view and then open the window through
 * the signal bus. The filter tests need no container: they stack a filtered canvas above the
 * fixture's own and compare the names hit at the centre, topmost first.
 */
#include <memory>
#include <string>
#include <vector>

#include <engine/di/DiContainer.h>
#include <engine/ui/UiSystem.h>

#include <simpleui/CustomGraphicRaycaster.h>
#include <simpleui/Path.h>
#include <simpleui/SignalExtensions.h>
#include <simpleui/UiBindExtensions.h>
#include <simpleui/UiFilterManager.h>
#include <simpleui/UiMapperManager.h>
#include <simpleui/WindowsController.h>

#include "SimpleUiFixture.h"
#include "TestWindows.h"

namespace SimpleUi::testing {
namespace {

// The element's name is that of its game object, so the name passed to MakeRect becomes the second
// half of the path. The counters show which element a highlight or reset reached.
class NamedElement : public UiElementView {
  public:
    std::string Name() const override { return gameObject().name(); }
    void Highlight() override { ++highlights; }
    void Reset() override { ++resets; }
    int highlights = 0;
    int resets = 0;
};

TEST(PathTest, SplitsAtDotsAndDropsEmptyPieces) {
    // Empty pieces are dropped before counting, so doubled, leading and trailing dots still leave
    // exactly two pieces.
    const std::pair<const char*, const char*> good[] = {
        {"Menu.Play", "Menu|Play"}, {"Menu..Play", "Menu|Play"}, {".Menu.Play.", "Menu|Play"}};
    for (const auto& [text, expected] : good) {
        const Path path(text);
        EXPECT_EQ(path.Window + "|" + path.Element, expected) << text;
    }
    // These leave one piece, three pieces, none and none. Anything other than two is refused, and
    // the message repeats the text as it was given.
    for (const char* bad : {"Menu", "A.B.C", "", ".."}) {
        try {
            Path path(bad);
            ADD_FAILURE() << bad << " must be refused";
        } catch (const std::invalid_argument& e) {
            EXPECT_EQ(std::string(e.what()), std::string("[Path] Path to element not correct: ") + bad);
        }
    }
}

class ElementMapperTest : public SimpleUiFixture {
  protected:
    // The signal bus is installed before the bindings that work with signals, and the view is
    // resolved after Start. The elements are attached once the view exists but before a test opens
    // the window.
    ElementMapperTest() {
        context_.InstallSignalBus();
        BindWindowsController<WindowsController>(context_, EWindowLayer::Local);
        BindUiSignals(context_, EWindowLayer::Local);
        BindTestView<'A'>(context_, canvas_);
        context_.BindInterfacesAndSelfTo<WindowA>().AsSingle();
        context_.Start();
        view_ = context_.Resolve<TestController<'A'>>().view();
        for (const char* name : {"Play", "Quit"}) {
            elements_.push_back(&MakeRect(view_->transform(), name, {0, 0}).AddComponent<NamedElement>());
        }
        mapper_ = &context_.Resolve<UiMapperManager>();
    }

    engine::di::DiContainer context_{"[MAPPER]"};
    TestView<'A'>* view_ = nullptr;
    std::vector<NamedElement*> elements_;
    UiMapperManager* mapper_ = nullptr;
};

TEST_F(ElementMapperTest, ElementsOfTheActiveWindowAreFoundByPath) {
    EXPECT_EQ(mapper_->GetElementId("A.Play"), -1) << "nothing before a window is active";
    OpenWindow(context_.Resolve<engine::di::SignalBus>(), "A");
    // The id is that of the element's game object, not of the component. A failed lookup gives -1
    // from GetElementId and null from FindElement.
    EXPECT_EQ(mapper_->GetElementId("A.Play"), elements_[0]->gameObject().InstanceId());
    mapper_->Highlight("A.Quit");
    mapper_->Reset("A.Quit");
    EXPECT_EQ(elements_[1]->highlights, 1);
    EXPECT_EQ(elements_[1]->resets, 1);
    EXPECT_EQ(mapper_->FindElement("B.Play"), nullptr) << "another window's path finds nothing";
    EXPECT_EQ(mapper_->FindElement("A.Nope"), nullptr);
    // A malformed path throws, while a well-formed path that matches nothing just gives null.
    EXPECT_THROW(mapper_->FindElement("A"), std::invalid_argument);
}

TEST_F(ElementMapperTest, InactiveElementsAreLeftOutAndDuplicateNamesRefused) {
    // The element is switched off before the window opens, and the path then finds nothing
    // although the object still exists.
    elements_[1]->gameObject().SetActive(false);
    OpenWindow(context_.Resolve<engine::di::SignalBus>(), "A");
    EXPECT_EQ(mapper_->FindElement("A.Quit"), nullptr);
    // Listing the same element twice gives the same name twice, which is enough to trigger the
    // refusal.
    EXPECT_THROW(WindowData("A", {elements_[0], elements_[0]}), std::invalid_argument);
}

class FilterTest : public SimpleUiFixture {
  protected:
    // Sorting order 5 puts this canvas ahead of the fixture's, so its hits come first. All three
    // rectangles cover the centre, and Second is created after First, so it lies on top.
    FilterTest() {
        auto& object = engine::core::GameObject::Create("Filtered");
        object.AddComponent<engine::ui::RectTransform>();
        object.AddComponent<engine::ui::Canvas>().SetSortingOrder(5);
        raycaster_ = &object.AddComponent<CustomGraphicRaycaster>();
        first_ = &MakeRect(object.transform(), "First", {0, 0}, {300, 300});
        second_ = &MakeRect(object.transform(), "Second", {0, 0}, {100, 100});
        MakeRect(*canvas_, "Below", {0, 0}, {400, 400});
    }

    std::string HitsAtCentre() {
        // These tests never step the engine, so the canvases are brought up to date by hand before
        // the raycast. The point {270, 480} is the middle of the 540 x 960 screen.
        engine::ui::UiSystem::UpdateCanvases({540.0f, 960.0f});
        engine::ui::PointerEventData data(events_);
        data.position = {270.0f, 480.0f};
        std::vector<engine::ui::RaycastResult> results;
        events_->RaycastAll(data, results);
        std::string names;
        for (const auto& hit : results) {
            names += (names.empty() ? "" : " ") + hit.gameObject->name();
        }
        return names;
    }

    CustomGraphicRaycaster* raycaster_ = nullptr;
    engine::core::GameObject* first_ = nullptr;
    engine::core::GameObject* second_ = nullptr;
};

TEST_F(FilterTest, OnlyListedObjectsReceiveHitsUntilTheFilterIsDropped) {
    EXPECT_EQ(HitsAtCentre(), "Second First Below");
    UiFilterManager manager(*raycaster_);
    manager.SetFilter({first_->InstanceId()});
    EXPECT_EQ(HitsAtCentre(), "First Below") << "other canvases are not filtered";
    // This id is set on the raycaster directly, while the first one came through the manager. Both
    // stay in force together, so First is still hit.
    raycaster_->SetFilter({second_->InstanceId()});
    EXPECT_EQ(HitsAtCentre(), "Second First Below") << "filters add up";
    raycaster_->SetBlockAll(true);
    EXPECT_EQ(HitsAtCentre(), "Below") << "BlockAll wins over the filter";
    raycaster_->SetBlockAll(false);
    manager.DropFilter();
    EXPECT_EQ(HitsAtCentre(), "Second First Below");
}

}  // namespace
}  // namespace SimpleUi::testing
