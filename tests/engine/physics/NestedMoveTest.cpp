/*
 * Checks that a controller's contact reports survive another controller's move made from inside
 * one of them. The test moves a alone to get a reference list, then repeats the same move while
 * its first report moves b, and expects the same list again. HitLog supplies both the record and
 * the place to start the inner move.
 */
#include "PhysicsFixture.h"

#include <functional>
#include <string>
#include <vector>

namespace engine::physics::testing {
namespace {

// Lists the colliders a controller's moves report, and runs `onHit` on each report.
class HitLog : public core::Behaviour, public IControllerHitReceiver {
  public:
    void OnControllerColliderHit(const ControllerColliderHit& hit) override {
        // The name is stored before the callback runs, so the list is already up to date when
        // onHit starts another move.
        names.push_back(hit.gameObject().name());
        if (onHit) {
            onHit(hit);
        }
    }
    std::vector<std::string> names;
    std::function<void(const ControllerColliderHit&)> onHit;
};

// A move's reports are delivered after the move; a receiver may move another controller meanwhile, whose own
// move must leave the first one's remaining reports alone.
TEST_F(PhysicsTest, AHitCallbackMovingAnotherControllerLeavesTheFirstMovesReportsAlone) {
    Box("ground", {0.0f, -0.5f, 0.0f}, {40.0f, 1.0f, 40.0f});
    Box("wall", {0.0f, 1.0f, 1.6f}, {4.0f, 2.0f, 0.2f});
    Box("post", {10.0f, 1.0f, 0.8f}, {0.2f, 2.0f, 0.2f});
    auto& a = Controller("a", {0.0f, 0.0f, 0.0f});
    auto& b = Controller("b", {10.0f, 0.0f, 0.0f});
    auto& aLog = a.gameObject().AddComponent<HitLog>();
    auto& bLog = b.gameObject().AddComponent<HitLog>();
    Run(1);

    struct Row {
        const char* name;
        bool nested;
    };
    std::vector<std::string> alone;
    // The row without nesting must come first, since it fills the list that the second row is
    // compared with.
    for (const Row& row : {Row{"alone", false}, Row{"moving b from a's first report", true}}) {
        SCOPED_TRACE(row.name);
        a.transform().SetPosition({0.0f, 0.0f, 0.0f});
        b.transform().SetPosition({10.0f, 0.0f, 0.0f});
        aLog.names.clear();
        bLog.names.clear();
        bool movedB = false;
        // The callback refers to this pass's row and movedB, so each pass installs its own before
        // moving a. As a has two reports, movedB keeps b to a single move.
        aLog.onHit = [&](const ControllerColliderHit&) {
            if (row.nested && !movedB) {
                movedB = true;
                b.Move({0.0f, -0.01f, 0.6f});
            }
        };
        // Moving 1 m brings a's front from z = 0.5 to 1.5, right at the wall's face (1.6 - 0.1).
        // The post's face is at 0.7, so b's move of 0.6 m is stopped after about 0.2 m.
        const CollisionFlags flags = a.Move({0.0f, -0.01f, 1.0f});
        EXPECT_TRUE(HasFlag(flags, CollisionFlags::Sides));
        EXPECT_TRUE(HasFlag(flags, CollisionFlags::Below));
        ASSERT_EQ(aLog.names.size(), 2u);
        EXPECT_NE(std::find(aLog.names.begin(), aLog.names.end(), "wall"), aLog.names.end());
        if (!row.nested) {
            alone = aLog.names;
            EXPECT_TRUE(bLog.names.empty());
            continue;
        }
        EXPECT_EQ(aLog.names, alone);
        EXPECT_EQ(bLog.names, (std::vector<std::string>{"ground", "post"}));
    }
}

}  // namespace
}  // namespace engine::physics::testing
