/*
 * Follows one pool of copies through prefilling, growth and release. A copy's active flag alone
 * says whether it is in use: the caller sets it to claim a copy, and releasing clears it. The
 * template must be registered before the pool is built, because the constructor already creates
 * copies.
 */
#include <gtest/gtest.h>

#include <iterator>

#include <engine/core/Behaviour.h>
#include <engine/core/Engine.h>
#include <engine/core/GameObject.h>
#include <rimoutils/TemplatePool.h>

namespace RimoUtils {
namespace {

class Item : public engine::core::Behaviour {};

TEST(TemplatePoolTest, RecyclesCopiesByTheirActiveFlag) {
    engine::core::Engine engine;
    engine.templates().Register("Item", [](engine::core::GameObject& root) { root.AddComponent<Item>(); });
    engine::core::Transform* root = &engine::core::GameObject::Create("Root").transform();
    TemplatePool<Item> pool("Item", root, 2);
    ASSERT_EQ(pool.Copies().size(), 2u);
    EXPECT_FALSE(pool.Copies()[0]->gameObject().activeSelf());

    Item& free = pool.GetFirstAvailable();
    EXPECT_EQ(&free, pool.Copies()[0]);
    EXPECT_FALSE(free.gameObject().activeSelf()) << "returned inactive: the caller activates it";
    // With both copies active none is free, so the next request has to grow the pool.
    for (Item* copy : pool.Copies()) {
        copy->gameObject().SetActive(true);
    }
    Item& grown = pool.GetFirstAvailable();
    EXPECT_EQ(pool.Copies().size(), 3u);
    EXPECT_TRUE(grown.gameObject().activeSelf());

    // This one range is enumerated again after each change and yields 3, 2 and then 0 elements.
    auto active = pool.GetActiveTemplates();
    EXPECT_EQ(std::distance(active.begin(), active.end()), 3);
    pool.Release(*pool.Copies()[1]);
    EXPECT_EQ(std::distance(active.begin(), active.end()), 2)
        << "the active flags are read while enumerating";
    pool.ReleaseAll();
    EXPECT_EQ(std::distance(active.begin(), active.end()), 0);
}

}  // namespace
}  // namespace RimoUtils
