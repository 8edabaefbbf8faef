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
// The interface ahead of the Behaviour part: the remembered distance is negative.
struct MarkFirst : IMark, Behaviour {};
template <int N>
struct Filler : Behaviour {};
// More dynamic types than a cache takes.
constexpr int kFillers = 110;

template <int... N>
void AddFillers(GameObject& object, std::integer_sequence<int, N...>) {
    (object.AddComponent<Filler<N>>(), ...);
}

// A remembered answer is dynamic_cast's on every round, for cross-casts either side of the Behaviour part,
// down-casts, other objects of a type already seen and more dynamic types than the cache remembers.
TEST(BehaviourCast, AnswersAsDynamicCastEveryTime) {
    Engine engine;
    GameObject& object = GameObject::Create("object");
    Plain& plain = object.AddComponent<Plain>();
    Marked& marked = object.AddComponent<Marked>();
    MarkedChild& child = object.AddComponent<MarkedChild>();
    MarkFirst& first = object.AddComponent<MarkFirst>();
    AddFillers(object, std::make_integer_sequence<int, kFillers>{});
    for (int round = 0; round < 3; ++round) {
        GameObject& fresh = GameObject::Create("fresh");
        Marked& another = fresh.AddComponent<Marked>();
        MarkFirst& anotherFirst = fresh.AddComponent<MarkFirst>();
        EXPECT_EQ(BehaviourCast<IMark>(&another), static_cast<IMark*>(&another));
        EXPECT_EQ(BehaviourCast<IMark>(&first), static_cast<IMark*>(&first));
        EXPECT_EQ(BehaviourCast<IMark>(&anotherFirst), static_cast<IMark*>(&anotherFirst));
        EXPECT_EQ(BehaviourCast<MarkFirst>(&anotherFirst), &anotherFirst);
        EXPECT_EQ(BehaviourCast<IMark>(&plain), nullptr);
        EXPECT_EQ(BehaviourCast<IMark>(&marked), static_cast<IMark*>(&marked));
        EXPECT_EQ(BehaviourCast<IMark>(&child), static_cast<IMark*>(&child));
        EXPECT_EQ(BehaviourCast<Marked>(&child), &child);
        EXPECT_EQ(BehaviourCast<MarkedChild>(&marked), nullptr);
        EXPECT_EQ(BehaviourCast<Behaviour>(&plain), &plain);
        EXPECT_EQ(BehaviourCast<IMark>(nullptr), nullptr);
        EXPECT_EQ(object.GetComponents<IMark>().size(), 3u);
        EXPECT_EQ(object.GetComponent<Filler<kFillers - 1>>(), object.behaviours().back().get());
        EXPECT_EQ(object.GetComponents<Behaviour>().size(), static_cast<std::size_t>(kFillers) + 4);
    }
}

}  // namespace
}  // namespace engine::core
