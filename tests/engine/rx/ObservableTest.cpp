/*
 * Checks push streams: a subject emits, operators wrap it in new observables, and subscribers
 * receive values, an error or completion. Delivery happens inside OnNext, so the tests read their
 * results straight after pushing. They cover the single operators and Merge first, then how a
 * subject treats failing, changing and late subscribers, and finally a stream whose subject is
 * gone.
 */
#include <engine/core/Log.h>
#include <engine/rx/Observable.h>
#include <engine/rx/Subject.h>

#include <gtest/gtest.h>

#include <functional>
#include <stdexcept>
#include <string>
#include <vector>

namespace engine::rx {
namespace {

// Holds the operator as a function from source to result, so each row can be run on the same
// input.
struct OperatorCase {
    const char* name;
    std::function<Observable<int>(Observable<int>)> apply;
    std::vector<int> expectedValues;
    bool expectCompleted;
};

// Pushes 1 2 2 3 4 4 5 and completes through the operator under test.
TEST(Observable, OperatorsTable) {
    // In "Chain", Skip leaves 2 2 3 4 4 5, Where leaves 3 4 4 5 and Take leaves 3 4. Take(0) emits
    // nothing but still completes.
    const std::vector<OperatorCase> cases = {
        {"Where", [](auto s) { return s.Where([](int v) { return v % 2 == 0; }); }, {2, 2, 4, 4}, true},
        {"Select",
         [](auto s) { return s.Select([](int v) { return v * 10; }); },
         {10, 20, 20, 30, 40, 40, 50},
         true},
        {"Take", [](auto s) { return s.Take(3); }, {1, 2, 2}, true},
        {"Take0", [](auto s) { return s.Take(0); }, {}, true},
        {"Skip", [](auto s) { return s.Skip(4); }, {4, 4, 5}, true},
        {"First", [](auto s) { return s.First(); }, {1}, true},
        {"FirstPred", [](auto s) { return s.First([](int v) { return v > 3; }); }, {4}, true},
        {"Distinct", [](auto s) { return s.DistinctUntilChanged(); }, {1, 2, 3, 4, 5}, true},
        {"Chain", [](auto s) { return s.Skip(1).Where([](int v) { return v > 2; }).Take(2); }, {3, 4}, true},
    };
    for (const auto& c : cases) {
        // Each row needs a new subject, because a completed one delivers nothing more.
        Subject<int> subject;
        std::vector<int> values;
        bool completed = false;
        // The returned handle is dropped here and in later tests: letting go of it does not
        // unsubscribe, only Dispose does.
        c.apply(subject.AsObservable())
            .Subscribe([&values](int v) { values.push_back(v); }, nullptr,
                       [&completed] { completed = true; });
        for (int v : {1, 2, 2, 3, 4, 4, 5}) {
            subject.OnNext(v);
        }
        subject.OnCompleted();
        EXPECT_EQ(values, c.expectedValues) << c.name;
        EXPECT_EQ(completed, c.expectCompleted) << c.name;
    }
}

TEST(Observable, TakeReleasesItsSourceOnceSatisfied) {
    Subject<int> subject;
    subject.AsObservable().Take(1).Subscribe([](int) {});
    EXPECT_TRUE(subject.HasObservers());
    // The value that fills the quota also ends the subscription to the source, so a long-lived
    // subject does not collect finished observers.
    subject.OnNext(1);
    EXPECT_FALSE(subject.HasObservers());
}

TEST(Observable, FirstOfAnEmptyStreamFailsAndSelectorErrorsReachOnError) {
    Subject<int> subject;
    std::string firstError;
    subject.AsObservable().First().Subscribe([](int) {},
                                             [&](std::exception_ptr e) { firstError = ExceptionText(e); });
    std::string selectError;
    subject.AsObservable()
        .Select([](int) -> int { throw std::runtime_error("bad map"); })
        .Subscribe([](int) {}, [&](std::exception_ptr e) { selectError = ExceptionText(e); });
    // One value serves both streams: First is satisfied and reports no error, while the exception
    // from the mapper goes to onError instead of escaping from OnNext.
    subject.OnNext(1);
    EXPECT_EQ(selectError, "bad map");
    EXPECT_EQ(firstError, "");
    Subject<int> empty;
    empty.AsObservable().First().Subscribe([](int) {},
                                           [&](std::exception_ptr e) { firstError = ExceptionText(e); });
    // Ending without a value is an error for First, not a normal completion.
    empty.OnCompleted();
    EXPECT_EQ(firstError, "sequence contains no elements");
}

TEST(Observable, MergeCompletesAfterAllSourcesAndDisposeDetachesBoth) {
    Subject<int> a;
    Subject<int> b;
    std::vector<int> values;
    bool completed = false;
    auto subscription =
        Merge(a.AsObservable(), b.AsObservable())
            .Subscribe([&](int v) { values.push_back(v); }, nullptr, [&] { completed = true; });
    a.OnNext(1);
    b.OnNext(2);
    // The end of one source does not end the merged stream, so the 3 from b still arrives.
    a.OnCompleted();
    b.OnNext(3);
    EXPECT_FALSE(completed);
    b.OnCompleted();
    EXPECT_TRUE(completed);
    EXPECT_EQ(values, (std::vector<int>{1, 2, 3}));

    Subject<int> c;
    Subject<int> d;
    auto merged = c.AsObservable().Merge(d.AsObservable()).Subscribe([](int) {});
    // One handle stands for both inner subscriptions.
    merged.Dispose();
    EXPECT_FALSE(c.HasObservers());
    EXPECT_FALSE(d.HasObservers());
}

TEST(Subject, ThrowingSubscriberIsLoggedAndOthersStillReceive) {
    // Must exist before the first OnNext to capture what is logged there.
    core::LogCapture log;
    Subject<int> subject;
    std::vector<int> received;
    // Subscribed first, so without the catch in delivery its exception would keep the value from
    // the second subscriber. It is not removed for throwing, nor does the exception reach the
    // caller of OnNext.
    subject.Subscribe([](int) { throw std::runtime_error("subscriber broke"); });
    subject.Subscribe([&received](int v) { received.push_back(v); });
    subject.OnNext(1);
    subject.OnNext(2);
    EXPECT_EQ(received, (std::vector<int>{1, 2}));
    EXPECT_TRUE(log.Contains("subscriber broke", spdlog::level::err));
}

TEST(Subject, SubscribeAndUnsubscribeWhileDelivering) {
    Subject<int> subject;
    std::vector<std::string> log;
    // Declared ahead of the first subscriber, which captures them by reference and uses second
    // only once OnNext runs, when it has been assigned.
    Disposable second;
    Disposable late;
    subject.Subscribe([&](int v) {
        log.push_back("first " + std::to_string(v));
        if (v == 1) {
            // Takes effect within the running delivery: second is dropped before its turn and
            // never sees 1. The subscriber added next starts with the following value, so it sees
            // 2 but not 1.
            second.Dispose();
            late = subject.Subscribe([&log](int w) { log.push_back("late " + std::to_string(w)); });
        }
    });
    second = subject.Subscribe([&log](int v) { log.push_back("second " + std::to_string(v)); });
    subject.OnNext(1);
    subject.OnNext(2);
    EXPECT_EQ(log, (std::vector<std::string>{"first 1", "first 2", "late 2"}));
}

TEST(Subject, NothingAfterCompletionAndLateSubscribersSeeTheEnd) {
    Subject<int> subject;
    std::vector<int> values;
    subject.Subscribe([&values](int v) { values.push_back(v); });
    subject.OnCompleted();
    subject.OnNext(1);
    bool lateCompleted = false;
    // Completion is remembered, so this callback runs during Subscribe itself.
    subject.Subscribe([](int) {}, nullptr, [&lateCompleted] { lateCompleted = true; });
    EXPECT_TRUE(values.empty());
    EXPECT_TRUE(lateCompleted);
}

TEST(Subject, BehaviorAndReplayHandTheCurrentValueToNewSubscribers) {
    BehaviorSubject<int> behavior(7);
    std::vector<int> seen;
    behavior.Subscribe([&seen](int v) { seen.push_back(v); });
    behavior.OnNext(8);
    // Receives the stored 8 on subscribing and logs it as 800; the first subscriber got the
    // initial 7 in the same way.
    behavior.Subscribe([&seen](int v) { seen.push_back(v * 100); });
    EXPECT_EQ(seen, (std::vector<int>{7, 8, 800}));
    EXPECT_EQ(behavior.Value(), 8);

    ReplaySubject<std::string> replay;
    std::vector<std::string> got;
    replay.Subscribe([&got](const std::string& v) { got.push_back("early " + v); });
    replay.OnNext("a");
    replay.OnNext("b");
    // Only the latest value is replayed here, so "a" is not repeated.
    replay.Subscribe([&got](const std::string& v) { got.push_back("late " + v); });
    EXPECT_EQ(got, (std::vector<std::string>{"early a", "early b", "late b"}));
}

TEST(Subject, ObservableOutlivesItsSubjectSafely) {
    Observable<int> stream;
    Disposable subscription;
    {
        // Ends before both handles are used. They must therefore not reach into the destroyed
        // subject, neither to detach the old subscription nor to add a new one.
        Subject<int> subject;
        stream = subject.AsObservable();
        subscription = stream.Subscribe([](int) {});
    }
    EXPECT_NO_THROW(subscription.Dispose());
    EXPECT_NO_THROW(stream.Subscribe([](int) {}).Dispose());
}

}  // namespace
}  // namespace engine::rx
