#include <engine/core/BehaviourCast.h>
#include <engine/core/Engine.h>
#include <engine/core/GameObject.h>

#include <gtest/gtest.h>

#include <utility>

namespace engine::core {
namespace {

struct IMark {
    virtual ~IMark() = default;
};
struct Plain : Behaviour {};
struct Marked : Behaviour, IMark {};
struct MarkedChild : Marked {};
template <int N>
struct Filler : Behaviour {};
// More dynamic types than a cache takes.
constexpr int kFillers = 110;

template <int... N>
void AddFillers(GameObject& object, std::integer_sequence<int, N...>) {
    (object.AddComponent<Filler<N>>(), ...);
}

// A remembered miss never hides a hit: the answers stay dynamic_cast's on every round, for cross-casts,
// down-casts and with more dynamic types than the cache remembers.
TEST(BehaviourCast, AnswersAsDynamicCastEveryTime) {
    Engine engine;
    GameObject& object = GameObject::Create("object");
    Plain& plain = object.AddComponent<Plain>();
    Marked& marked = object.AddComponent<Marked>();
    MarkedChild& child = object.AddComponent<MarkedChild>();
    AddFillers(object, std::make_integer_sequence<int, kFillers>{});
    for (int round = 0; round < 3; ++round) {
        EXPECT_EQ(BehaviourCast<IMark>(&plain), nullptr);
        EXPECT_EQ(BehaviourCast<IMark>(&marked), static_cast<IMark*>(&marked));
        EXPECT_EQ(BehaviourCast<IMark>(&child), static_cast<IMark*>(&child));
        EXPECT_EQ(BehaviourCast<Marked>(&child), &child);
        EXPECT_EQ(BehaviourCast<MarkedChild>(&marked), nullptr);
        EXPECT_EQ(BehaviourCast<Behaviour>(&plain), &plain);
        EXPECT_EQ(BehaviourCast<IMark>(nullptr), nullptr);
        EXPECT_EQ(object.GetComponents<IMark>().size(), 2u);
        EXPECT_EQ(object.GetComponent<Filler<kFillers - 1>>(), object.behaviours().back().get());
        EXPECT_EQ(object.GetComponents<Behaviour>().size(), static_cast<std::size_t>(kFillers) + 3);
    }
}

}  // namespace
}  // namespace engine::core
