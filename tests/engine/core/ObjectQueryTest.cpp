/*
 * Checks how components and objects are looked up by type, name, tag and path, and what inactive
 * objects and destruction do to the results. The fixture builds one small tree with an inactive
 * branch, and the tests compare the labels found with the expected search order. Searches go depth
 * first, starting with the object itself, and leave out inactive branches unless asked to include
 * them.
 */
#include "Journal.h"

#include <engine/core/Engine.h>
#include <engine/core/GameObject.h>
#include <engine/core/SceneManager.h>

#include <gmock/gmock.h>
#include <gtest/gtest.h>

namespace engine::core {
namespace {

struct Named : Behaviour {
    explicit Named(std::string n) : label(std::move(n)) {}
    std::string label;
};
// Derives from Named, so a query for Named finds these too, while a query for Special finds only
// these.
struct Special : Named {
    using Named::Named;
};

std::vector<std::string> Labels(const std::vector<Named*>& found) {
    std::vector<std::string> labels;
    for (auto* n : found) {
        labels.push_back(n->label);
    }
    return labels;
}

// root(r1, r2:Special) -> [a(a) -> [a1(a1)], hidden(h, inactive) -> [h1(h1)], b(b)]; other(o)
class ObjectQueryTest : public ::testing::Test {
  protected:
    ObjectQueryTest() {
        root_ = &GameObject::Create("root");
        root_->AddComponent<Named>("r1");
        root_->AddComponent<Special>("r2");
        auto& a = GameObject::Create("a", &root_->transform());
        a.AddComponent<Named>("a");
        GameObject::Create("a1", &a.transform()).AddComponent<Named>("a1");
        hidden_ = &GameObject::Create("hidden", &root_->transform());
        hidden_->AddComponent<Named>("h");
        // Switched off before h1 is added beneath it, so h1 is itself active yet inactive through
        // its parent.
        hidden_->SetActive(false);
        h1_ = &GameObject::Create("h1", &hidden_->transform());
        h1_->AddComponent<Special>("h1");
        GameObject::Create("b", &root_->transform()).AddComponent<Named>("b");
        GameObject::Create("other").AddComponent<Named>("o");
    }

    // Members are built before the constructor body runs, so the engine already exists when the
    // body creates objects.
    Engine engine_;
    GameObject* root_ = nullptr;
    GameObject* hidden_ = nullptr;
    GameObject* h1_ = nullptr;
};

TEST_F(ObjectQueryTest, ComponentLookupsWalkDepthFirstSelfFirst) {
    using ::testing::ElementsAre;
    EXPECT_EQ(root_->GetComponent<Named>()->label, "r1");
    EXPECT_EQ(root_->GetComponent<Special>()->label, "r2");
    EXPECT_EQ(root_->GetComponents<Named>().size(), 2u);
    EXPECT_THAT(Labels(root_->GetComponentsInChildren<Named>()), ElementsAre("r1", "r2", "a", "a1", "b"));
    // Passing true puts h and h1 in their place in the tree, between a1 and b, rather than at the
    // end.
    EXPECT_THAT(Labels(root_->GetComponentsInChildren<Named>(true)),
                ElementsAre("r1", "r2", "a", "a1", "h", "h1", "b"));
    EXPECT_EQ(hidden_->GetComponentInChildren<Special>(), nullptr);
    EXPECT_EQ(hidden_->GetComponentInChildren<Special>(true)->label, "h1");
    EXPECT_EQ(h1_->GetComponentInParent<Named>()->label, "r1");  // inactive links are skipped, not a stop
    EXPECT_EQ(h1_->GetComponentInParent<Named>(true)->label, "h1");
    auto* a1 = root_->transform().Find("a/a1");
    ASSERT_NE(a1, nullptr);
    // a1 and a hold only plain Named components, so the search climbs two levels to the root. The
    // next line asks for Named and stops at a1 itself.
    EXPECT_EQ(a1->gameObject().GetComponentInParent<Special>()->label, "r2");
    EXPECT_EQ(a1->gameObject().GetComponentInParent<Named>()->label, "a1");
}

TEST_F(ObjectQueryTest, FindObjectsOfTypeFollowsSceneThenRootThenDepthOrder) {
    using ::testing::ElementsAre;
    EXPECT_THAT(Labels(FindObjectsOfType<Named>()), ElementsAre("r1", "r2", "a", "a1", "b", "o"));
    EXPECT_THAT(Labels(FindObjectsOfType<Named>(true)),
                ElementsAre("r1", "r2", "a", "a1", "h", "h1", "b", "o"));
    EXPECT_EQ(FindObjectOfType<Special>()->label, "r2");
    // Moves root behind other among the scene's root objects, which makes o the first match.
    root_->transform().SetSiblingIndex(1);
    EXPECT_EQ(FindObjectOfType<Named>()->label, "o");

    engine_.scenes().RegisterScene("Second",
                                   [](Scene&) { GameObject::Create("second").AddComponent<Named>("s"); });
    // Scenes are searched in load order, so s comes after everything in the first scene.
    engine_.scenes().LoadScene("Second", LoadMode::Additive);
    EXPECT_EQ(Labels(FindObjectsOfType<Named>()).back(), "s");
}

TEST_F(ObjectQueryTest, FindByNameAndTagSeesOnlyActiveObjects) {
    EXPECT_EQ(GameObject::Find("a1")->name(), "a1");
    EXPECT_EQ(GameObject::Find("h1"), nullptr);
    EXPECT_EQ(GameObject::Find("nobody"), nullptr);
    EXPECT_EQ(root_->tag(), "Untagged");
    h1_->SetTag("Player");
    // The tag is set, but the inactive parent hides h1 from the search; activating that parent is
    // enough to make it visible.
    EXPECT_EQ(GameObject::FindWithTag("Player"), nullptr);
    hidden_->SetActive(true);
    EXPECT_EQ(GameObject::FindWithTag("Player"), h1_);
    EXPECT_TRUE(h1_->CompareTag("Player"));
}

TEST_F(ObjectQueryTest, InstanceIdsAreUniqueAndDestroyedBehavioursDisappearAtFrameEnd) {
    auto* special = root_->GetComponent<Special>();
    EXPECT_NE(root_->InstanceId(), root_->transform().InstanceId());
    EXPECT_NE(special->InstanceId(), root_->InstanceId());
    Destroy(*special);
    // The request alone does not hide the component. Lookups still return it until the frame ends.
    EXPECT_EQ(root_->GetComponent<Special>(), special);
    engine_.Step();
    EXPECT_EQ(root_->GetComponent<Special>(), nullptr);
    EXPECT_EQ(root_->GetComponents<Named>().size(), 1u);

    auto& a = *root_->transform().Find("a");
    DestroyImmediate(a.gameObject());
    // root had the children a, hidden and b. DestroyImmediate removes a without waiting for a
    // step, which leaves 2.
    EXPECT_EQ(root_->transform().childCount(), 2u);
}

}  // namespace
}  // namespace engine::core
