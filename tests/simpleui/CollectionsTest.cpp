/*
 * Exercises the UI collections with one small view type that records how it was parametrised. The
 * fixture registers a template named "Item", and MakeCollection points a collection at that
 * template and at a shared root, then injects it, after which the tests create, remove and clear
 * views. Removal is observed through a view's destroy request, which can still be read because
 * these tests run no frames after it. The static collections are the exception: their views are
 * made by hand and handed over before their host is activated.
 */
#include <memory>
#include <string>
#include <vector>

#include <engine/di/DiContainer.h>

#include <simpleui/UiListCollection.h>
#include <simpleui/UiPooledCollection.h>
#include <simpleui/UiStaticCollection.h>
#include <simpleui/UiUniqueCollection.h>
#include <simpleui/UiUniqueStaticCollection.h>

#include "SimpleUiFixture.h"

namespace SimpleUi::testing {
namespace {

// An item that remembers what it was created with; its Key is its text.
class ItemView : public UiView,
                 public IParametrizedView<std::string>,
                 public IParametrizedView<std::string, int>,
                 public IUniqueView<std::string> {
  public:
    // Forwards to the two-argument form, so either way of creating a view raises the counter by
    // exactly one.
    void Parametrize(std::string value) override { Parametrize(std::move(value), 0); }
    void Parametrize(std::string value, int count) override {
        text = std::move(value);
        number = count;
        ++parametrized;
    }
    // The key comes from the text, so it is meaningful only once the view has been parametrised or
    // its text set by hand.
    std::string Key() const override { return text; }

    std::string text;
    int number = 0;
    // Never reset, so a view taken from a pool shows how often it has been used.
    int parametrized = 0;
};

// Texts of views, with "(gone)" for one whose destruction was requested.
template <class TViews>
std::string Texts(const TViews& views) {
    std::string out;
    for (const ItemView* view : views) {
        // The separator depends on the output so far, not on the view's own text. An empty text
        // after the first word still adds a space, which lets a test count empty views.
        out += (out.empty() ? "" : " ") + view->text + (view->isDestroyRequested() ? "(gone)" : "");
    }
    return out;
}

class CollectionsTest : public SimpleUiFixture {
  protected:
    CollectionsTest() {
        // Registered before a collection can name "Item" as its prefab; each copy gets a rect
        // transform and an ItemView.
        engine_.templates().Register("Item", [](engine::core::GameObject& root) {
            root.AddComponent<engine::ui::RectTransform>();
            root.AddComponent<ItemView>();
        });
        root_ = &engine::core::GameObject::Create("Root", canvas_).transform();
    }

    template <class TCollection>
    TCollection& MakeCollection() {
        auto& collection =
            engine::core::GameObject::Create("Collection", canvas_).AddComponent<TCollection>();
        collection.prefab = "Item";
        collection.collectionRoot = root_;
        // Injection comes last, once the prefab and the root are set.
        container_.Inject(collection);
        return collection;
    }

    engine::di::DiContainer container_{"[COLLECTIONS]"};
    // Parent for the created views, kept apart from the objects that carry the collections. Null
    // until the constructor's body sets it.
    engine::core::Transform* root_ = nullptr;
};

TEST_F(CollectionsTest, ListsKeepCreationOrderAndDestroyWhatTheyRemove) {
    auto& list = MakeCollection<UiListCollection<ItemView, std::string, int>>();
    for (const char* text : {"a", "b", "c"}) {
        list.Create(text, 7);
    }
    EXPECT_EQ(Texts(list.Views()), "a b c");
    EXPECT_EQ(list[1].number, 7);
    EXPECT_EQ(list[1].transform().parent(), root_);
    EXPECT_TRUE(list[1].IsShow());

    // Taken before the removal, because index 1 means "c" afterwards.
    ItemView& b = list[1];
    list.Remove(b);
    EXPECT_TRUE(b.isDestroyRequested());
    EXPECT_EQ(Texts(list.Views()), "a c");
    // A view no longer in the list and an index equal to the count (2, with "a" and "c" left) both
    // throw.
    EXPECT_THROW(list.Remove(b), std::out_of_range);
    EXPECT_THROW(list.RemoveAt(2), std::out_of_range);
    EXPECT_EQ(list.Count(), 2) << "failed removals change nothing";
    ItemView& a = list[0];
    list.Clear();
    EXPECT_EQ(list.Count(), 0);
    EXPECT_TRUE(a.isDestroyRequested());
}

TEST_F(CollectionsTest, PooledCollectionsReuseTheFirstDespawnedView) {
    auto& pool = MakeCollection<UiPooledCollection<ItemView, std::string>>();
    ItemView& first = pool.Create("a");
    ItemView& second = pool.Create("b");
    // The order of these two calls decides the order of reuse below: the pool is a queue, not a
    // stack.
    pool.Despawn(first);
    pool.Despawn(second);
    EXPECT_FALSE(first.IsShow());
    EXPECT_EQ(pool.Count(), 0);

    ItemView& again = pool.Create("c");
    EXPECT_EQ(&again, &first) << "first despawned, first reused";
    EXPECT_EQ(again.text, "c");
    // Once for "a" and once for "c": a reused view is the same object given new parameters.
    EXPECT_EQ(again.parametrized, 2) << "parametrised anew";
    EXPECT_TRUE(again.IsShow());
    EXPECT_EQ(&pool.Create("d"), &second);
    // Both despawned views are in use again by now, so this one has to be new.
    EXPECT_NE(&pool.Create("e"), &second) << "an empty pool makes a new copy";
    pool.Clear();
    EXPECT_EQ(pool.Count(), 0);
    EXPECT_FALSE(first.isDestroyRequested()) << "pooled views are never destroyed";
}

TEST_F(CollectionsTest, ResizingDropsTheOldestAndAppendsNewOnes) {
    auto& list = MakeCollection<UiResizableListCollection<ItemView>>();
    list.Resize(5);
    for (int i = 0; i < 5; ++i) {
        // This collection's views take no parameters, so the texts are filled in by hand to tell
        // old views from new ones.
        list[i].text = std::to_string(i);
    }
    // Going from 5 to 2 removes 0, 1 and 2 from the front and keeps the newest two.
    list.Resize(2);
    EXPECT_EQ(Texts(list.Views()), "3 4");
    list.Resize(5);
    // Each of the three empty views adds only its separator, hence the three trailing spaces.
    EXPECT_EQ(Texts(list.Views()), "3 4   ") << "three new (empty) views at the end";
    // The views are removed before the throw, so a caller that catches it is left with an empty
    // list, unlike the failed removals of the plain list.
    EXPECT_THROW(list.Resize(-1), std::out_of_range);
    EXPECT_EQ(list.Count(), 0) << "a negative size fails once every view is gone";
}

TEST_F(CollectionsTest, KeyedCollectionsFileViewsByKey) {
    auto& ordered = MakeCollection<UiUniqueOrderedCollection<std::string, ItemView, int>>();
    for (const char* key : {"z", "a", "m"}) {
        ordered.Create(key, 1);
    }
    EXPECT_EQ(Texts(ordered.Views()), "z a m") << "creation order";
    // An unknown key gives null here, while the hashed collection below throws for it.
    EXPECT_EQ(ordered["nope"], nullptr);
    // A duplicate key is refused with an exception and does not replace the view already filed.
    EXPECT_THROW(ordered.Create("a", 2), std::invalid_argument);
    ordered.Remove("a");
    EXPECT_FALSE(ordered.Contains("a"));
    EXPECT_THROW(ordered.Remove("a"), std::out_of_range);

    auto& hashed = MakeCollection<UiUniqueCollection<std::string, ItemView>>();
    hashed.Create("k");
    EXPECT_EQ(hashed["k"]->text, "k") << "the key alone is passed to Parametrize";
    EXPECT_THROW(hashed["nope"], std::out_of_range);
    hashed.Clear();
    EXPECT_EQ(hashed.Count(), 0);
}

TEST_F(CollectionsTest, StaticCollectionsWorkOnViewsSetUpWithTheScene) {
    auto& host = engine::core::GameObject::Create("Static", canvas_);
    // Inactive until both collections have their views: the keyed one builds its table on waking
    // and would otherwise find none.
    host.SetActive(false);
    std::vector<ItemView*> items;
    for (const char* text : {"x", "y"}) {
        auto& item = engine::core::GameObject::Create(text, root_).AddComponent<ItemView>();
        item.text = text;
        items.push_back(&item);
    }
    auto& list = host.AddComponent<UiStaticCollection<ItemView>>();
    // Both collections refer to the same two views, so an effect of one on the views is visible
    // through the other.
    list.views = items;
    auto& keyed = host.AddComponent<UiUniqueStaticCollection<std::string, ItemView>>();
    keyed.views = items;
    host.SetActive(true);

    EXPECT_EQ(keyed["y"], items[1]) << "the table is filled when the behaviour wakes";
    // Empties this list only; the keyed collection can still find and remove "x" afterwards.
    list.Clear();
    EXPECT_EQ(list.Count(), 0);
    EXPECT_FALSE(items[0]->isDestroyRequested()) << "clearing a static list leaves the views in the scene";
    // Unlike Clear on the static list, this requests the view's destruction, and it also takes it
    // out of the public vector, leaving one.
    keyed.Remove("x");
    EXPECT_TRUE(items[0]->isDestroyRequested());
    EXPECT_EQ(keyed.views.size(), 1u);
}

}  // namespace
}  // namespace SimpleUi::testing
