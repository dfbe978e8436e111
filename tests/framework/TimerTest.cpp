/*
 * Drives the timer service by hand on a virtual clock, with no application around it. A test
 * registers timers or frame callbacks, moves the clock with tickAfter, and compares how many calls
 * arrived and in what order. The service is a singleton, so the fixture's destructor ends it and
 * the next test gets a new instance with no entries and fresh ids. Several tests change the list
 * from inside a callback, the case in which a walk could most easily skip or repeat an entry.
 */
#include <map>

#include <gmock/gmock.h>

#include "engine/core/Clock.h"
#include "framework/services/MessageManager.h"
#include "framework/services/TimerManager.h"
#include "support/ConsoleCapture.h"

namespace cb {
namespace {

using testing::ElementsAre;
using testing::ElementsAreArray;

constexpr double frameMs = 1000.0 / 60;

class Timers : public testing::Test {
protected:
    // Time moves only when a test advances it, so due times are exact to the millisecond and
    // nothing has to sleep.
    Timers() { Clock::useVirtualTime(); }
    ~Timers() override { TimerManager::onGameDestory(); }

    static TimerManager& timers() { return TimerManager::instance(); }

    /// Advances the clock, then ticks once.
    static void tickAfter(double ms) {
        Clock::advance(ms);
        // Due times come from Clock and not from this argument: timers fire on schedule although
        // it is 0 on every tick.
        timers().tickHandler(0);
    }

    /// A timer callback that counts its calls.
    CommonCallBackN counter(int& calls) {
        // Holds a reference, so the counter has to outlive the timer or the timer must be removed
        // first.
        return [&calls](const Values&) { ++calls; };
    }
};

TEST_F(Timers, ALateTimerFiresOnceAndUsesUpThePeriodsItMissed) {
    int calls = 0;
    timers().add(counter(calls), {}, 100, 3);
    tickAfter(250);
    EXPECT_EQ(calls, 1);  // two periods gone, one firing, one count left; the next is due 300 ms after the start
    // 299 ms after the start, one short of the next due time.
    tickAfter(49);
    EXPECT_EQ(calls, 1);
    tickAfter(1);
    EXPECT_EQ(calls, 2);
    // The firing at 300 ms spent the third and last count, so five further periods bring nothing.
    tickAfter(500);
    EXPECT_EQ(calls, 2);
}

TEST_F(Timers, ATimerOfTenMillisecondsFiresOncePerFrameAndSpendsOneOrTwoCounts) {
    int calls = 0;
    timers().add(counter(calls), {}, 10, 10);
    // 17, 33, 50, 67, 83 and 100 ms spend 1, 2, 2, 1, 2 and 2 periods.
    for (int frame = 0; frame < 6; ++frame) tickAfter(frameMs);
    // The six frames spend 1 + 2 + 2 + 1 + 2 + 2 = 10 periods, which is the whole count, in six
    // calls. The seventh frame finds no timer left.
    EXPECT_EQ(calls, 6);
    tickAfter(frameMs);
    EXPECT_EQ(calls, 6);
}

TEST_F(Timers, CountsAndImmediateFiringsGiveTheirNumberOfCalls) {
    struct Case {
        uint32_t count;
        bool immediate;
        int callsAtOnce;
        // Includes the call made at once: count 2 with immediate firing gives one call in add and
        // one after the first period, so 2.
        int callsInFivePeriods;
    };
    // A count of 0 without immediate firing gives one call, the same as a count of 1. With it, the
    // wrapped count outlasts the test: one call at once and five periods make 6.
    const Case cases[] = {
        {0, false, 0, 1}, {1, false, 0, 1},
        {3, false, 0, 3}, {1, true, 1, 2},  // the count is lowered by one, to 0, which still fires once
        {2, true, 1, 2},  {0, true, 1, 6},  // the count wraps to 4294967295
    };
    for (const Case& test : cases) {
        int calls = 0;
        timers().add(counter(calls), {}, 100, test.count, test.immediate);
        EXPECT_EQ(calls, test.callsAtOnce) << test.count << " " << test.immediate;
        for (int period = 0; period < 5; ++period) tickAfter(100);
        EXPECT_EQ(calls, test.callsInFivePeriods) << test.count << " " << test.immediate;
        // Needed before the next case, since a timer with a wrapped count would go on calling into
        // a counter that has left its scope.
        timers().removeAll();
    }
}

TEST_F(Timers, ATimerWithoutAPositiveDelayNeverFires) {
    int calls = 0;
    timers().add(counter(calls), {}, 0, 5);
    timers().add(counter(calls), {}, -10, 5);
    tickAfter(1000);
    EXPECT_EQ(calls, 0);
}

TEST_F(Timers, ArgumentsReachTheCallbackAsTheyWereGiven) {
    std::vector<Values> received;
    const CommonCallBackN record = [&](const Values& args) { received.push_back(args); };
    timers().setTimeout(record, {}, 10, {Value("a"), Value(2)});
    timers().setTimeout(record, {}, 10, Values(7, Value(1)));  // more than six: nothing is called
    tickAfter(10);
    // Both were due at 10 ms, but only the one with two arguments arrived.
    ASSERT_EQ(received.size(), 1u);
    EXPECT_EQ(received[0], (Values{Value("a"), Value(2)}));
}

TEST_F(Timers, RemovalsTakeOnlyTheNewestMatch) {
    int calls = 0;
    const CommonCallBackN first = counter(calls);
    // Three timers in all: two with the same callback and owner, and one with another callback and
    // owner. Keeping the id of the older twin allows its removal by id later.
    const int id = timers().add(first, Value("owner"), 10, 100);
    timers().add(first, Value("owner"), 10, 100);
    const CommonCallBackN other = counter(calls);
    timers().add(other, Value("someone"), 10, 100);

    EXPECT_FALSE(timers().remove(0));
    EXPECT_FALSE(timers().remove(99));
    // The newest timer with `other` belongs to another owner: it answers yes and keeps it.
    EXPECT_TRUE(timers().removeByCallBack(Value("owner"), other));
    tickAfter(10);
    // All three still fire, so neither the unknown ids nor the mismatched owner took anything
    // away.
    EXPECT_EQ(calls, 3);

    EXPECT_TRUE(timers().removeByObject(Value("owner")));  // the newer of the two
    tickAfter(10);
    // Two timers are left, so 3 + 2 = 5.
    EXPECT_EQ(calls, 5);
    // The older twin is still there because the removal by owner took the newer one. The second
    // attempt finds nothing and says so.
    EXPECT_TRUE(timers().clearTimeout(id));
    EXPECT_FALSE(timers().clearTimeout(id));
    // An empty owner matches whatever owner the timer has, so this does remove the timer of
    // "someone".
    EXPECT_TRUE(timers().removeByCallBack({}, other));
    EXPECT_FALSE(timers().removeByObject(Value("owner")));
    tickAfter(10);
    EXPECT_EQ(calls, 5);
}

TEST_F(Timers, RemovingAllWritesItsErrorFirst) {
    // Has to exist before removeAll, so that it catches the error line.
    const ConsoleCapture console;
    int calls = 0;
    timers().add(counter(calls), {}, 10, 5);
    timers().removeAll();
    tickAfter(100);
    EXPECT_EQ(calls, 0);
    EXPECT_THAT(console.errors, ElementsAre("errorTag:timeError, msg:移除了所有计时器--禁止调用"));
}

TEST_F(Timers, FrameCallbacksRunTheirCountNewestFirst) {
    std::vector<std::string> calls;
    const auto record = [&](const Value& param) { calls.push_back(param.toString()); };
    // A positive number is the count of ticks to run for; -1 below means without end.
    timers().registObjUpdate(record, {}, Value("twice"), 2);
    const int forever = timers().registObjUpdate(record, {}, Value("forever"), -1);
    for (int tick = 0; tick < 3; ++tick) timers().tickHandler(0);
    // "forever" was registered last and so goes first. "twice" has used up its count after the
    // second tick.
    EXPECT_THAT(calls, ElementsAre("forever", "twice", "forever", "twice", "forever"));

    calls.clear();
    timers().deleteObjUpdate(forever);
    // Both entries are gone by now, one spent and one deleted, so the call has nothing to run. It
    // does not add to updateCount either, which stays at the three ticks.
    timers().onceUpdateFrame();
    EXPECT_THAT(calls, ElementsAre());
    EXPECT_EQ(timers().updateCount, 3);
}

TEST_F(Timers, DeletingByCallbackTakesEveryEntryOfIt) {
    int calls = 0;
    // One named object registered twice, so both entries count as the same callback; the lambda
    // that adds 10 is a different one.
    const CommonCallBack1 counted = [&](const Value&) { ++calls; };
    timers().registObjUpdate(counted, Value("a"));
    timers().registObjUpdate(counted, Value("b"));
    timers().registObjUpdate([&](const Value&) { calls += 10; });
    timers().deleteObjUpdate(0, counted);
    timers().tickHandler(0);
    // Exactly 10 means that the third entry ran once and neither of the others did.
    EXPECT_EQ(calls, 10);
}

/// Walks in which the callback of one entry removes others, or itself, on its turn.
TEST_F(Timers, EachEntryRunsAtMostOnceAWalkNewestFirstAndRemovedOnesAreSkipped) {
    struct Case {
        const char* remover;
        std::vector<std::string> removed;
        std::vector<std::string> calls;
    };
    // Entries are registered as a, b, c and so walked as c, b, a. Removing an entry that has had
    // its turn, as when b removes c or itself, must not make the walk miss a. Removing one still
    // to come takes its call away: when c removes a, only c and b run.
    const Case cases[] = {
        {"c", {"a"}, {"c", "b"}},
        {"b", {"a"}, {"c", "b"}},
        {"c", {"a", "b"}, {"c"}},
        {"b", {"c"}, {"c", "b", "a"}},
        {"b", {"b"}, {"c", "b", "a"}},
        {"c", {"c", "b"}, {"c", "a"}},
        {"a", {"a", "b", "c"}, {"c", "b", "a"}},
    };
    for (const Case& test : cases) {
        // The callbacks of the last case refer to its local variables, so the service is replaced
        // before they can run again.
        TimerManager::onGameDestory();
        std::vector<std::string> calls;
        std::map<std::string, int> ids;
        for (const std::string name : {"a", "b", "c"}) {
            // The name is copied because it ends with the loop pass, while ids is shared so that a
            // callback sees the ids of entries registered after it.
            ids[name] = timers().registObjUpdate([&, name](const Value&) {
                calls.push_back(name);
                if (name != test.remover) return;
                for (const std::string& removed : test.removed) timers().deleteObjUpdate(ids[removed]);
            });
        }
        timers().tickHandler(0);
        EXPECT_THAT(calls, ElementsAreArray(test.calls)) << test.remover << " removes " << test.removed.front();
    }
}

TEST_F(Timers, ATimerThatRemovesAnOlderOneIsNotCalledAgain) {
    std::vector<int> calls;
    int older = 0;
    older = timers().add([&](const Values&) { calls.push_back(1); }, {}, 10, 100);
    timers().add(
        [&](const Values&) {
            calls.push_back(2);
            // The newer timer runs first, so the older one is gone before its turn in the very
            // first tick. On the second tick the same id no longer matches anything.
            timers().remove(older);
        },
        {}, 10, 100);
    tickAfter(10);
    tickAfter(10);
    EXPECT_THAT(calls, ElementsAre(2, 2));
}

TEST_F(Timers, ARestartInsideATickEndsTheWalkAndTheNewInstanceCountsFromOne) {
    int calls = 0;
    timers().registObjUpdate([&](const Value&) { ++calls; });
    // Newest, so it runs first. It ends the service in mid-walk, and neither the older frame
    // callback nor the due timer may still be called.
    timers().registObjUpdate([&](const Value&) { TimerManager::onGameDestory(); });
    timers().add(counter(calls), {}, 10, 5);
    tickAfter(10);
    EXPECT_EQ(calls, 0);
    // Asking for the instance creates a new one, which has not ticked yet.
    EXPECT_EQ(timers().updateCount, 0);
    // Timers and frame callbacks number their entries separately, so both first ids are 1.
    EXPECT_EQ(timers().add(counter(calls), {}, 10, 1), 1);
    EXPECT_EQ(timers().registObjUpdate([](const Value&) {}), 1);
}

TEST_F(Timers, TheLatePassSendsItsEventOnTheBus) {
    struct Listener : IMessgae {
        int heard = 0;
        void receiveMessgae(std::string_view eventName, const Value&) override {
            heard += eventName == "EVENT_UPDATEONLATER";
        }
    } listener;
    MessageManager::registMessage(MessageManager::EVENT_UPDATEONLATER, &listener);
    timers().tickHandleLater(0);
    EXPECT_EQ(listener.heard, 1);
}

}  // namespace
}  // namespace cb
