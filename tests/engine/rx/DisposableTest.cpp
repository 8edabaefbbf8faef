/*
 * Checks the handles that end a piece of work and the containers that hold them. Copies of a
 * handle share one action, which runs once whichever copy is disposed first. A disposed container
 * stays disposed and ends whatever it is given at once, whereas Clear empties a composite and
 * leaves it open.
 */
#include <engine/rx/CompositeDisposable.h>
#include <engine/rx/Disposable.h>

#include <gtest/gtest.h>

#include <string>

namespace engine::rx {
namespace {

TEST(Disposable, CreateRunsItsActionOnceAndEmptyDoesNothing) {
    int runs = 0;
    auto handle = Disposable::Create([&runs] { ++runs; });
    auto copy = handle;
    handle.Dispose();
    copy.Dispose();
    EXPECT_EQ(runs, 1);
    EXPECT_NO_THROW(Disposable::Empty().Dispose());
    EXPECT_TRUE(Disposable().IsEmpty());
}

TEST(CompositeDisposable, DisposesInAddingOrderAndLateAddsAtOnce) {
    std::string log;
    CompositeDisposable composite;
    Disposable::Create([&log] { log += "a"; }).AddTo(composite);
    Disposable::Create([&log] { log += "b"; }).AddTo(composite);
    EXPECT_EQ(composite.Count(), 2u);
    composite.Dispose();
    EXPECT_EQ(log, "ab");
    Disposable::Create([&log] { log += "c"; }).AddTo(composite);
    EXPECT_EQ(log, "abc");
    EXPECT_EQ(composite.Count(), 0u);
}

TEST(CompositeDisposable, ClearKeepsItUsableAndSurvivesReentrantAdds) {
    CompositeDisposable composite;
    int runs = 0;
    // An item that adds another while being disposed must not corrupt the composite.
    composite.Add(Disposable::Create([&] {
        ++runs;
        composite.Add(Disposable::Create([&runs] { ++runs; }));
    }));
    // The item added during Clear is kept for later instead of being disposed in the same pass, so
    // runs is 1 here and reaches 2 with Dispose.
    composite.Clear();
    EXPECT_EQ(runs, 1);
    EXPECT_FALSE(composite.IsDisposed());
    EXPECT_EQ(composite.Count(), 1u);
    composite.Dispose();
    EXPECT_EQ(runs, 2);
}

TEST(SerialDisposable, ReplacingDisposesThePreviousItem) {
    std::string log;
    SerialDisposable serial;
    serial.Set(Disposable::Create([&log] { log += "1"; }));
    serial.Set(Disposable::Create([&log] { log += "2"; }));
    EXPECT_EQ(log, "1");
    serial.Dispose();
    EXPECT_EQ(log, "12");
    // With the holder already disposed, the new item runs its action inside Set.
    serial.Set(Disposable::Create([&log] { log += "3"; }));
    EXPECT_EQ(log, "123");
}

}  // namespace
}  // namespace engine::rx
