/*
 * Checks how a battle turns engine time into logic frames, and what runs in those frames. The
 * timing tests move a virtual clock by chosen gaps and call the driver directly through drive,
 * which counts the logic frames of each run. Tests of delayed calls mostly call doDelayCallFunc
 * themselves, so one call is one pass and the clock plays no part. Owner objects write what fired
 * into one shared list, whose order the tests compare. The others use step to check per-frame
 * callbacks, the pause and drops at high speed.
 */
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "battle/BattleFixture.h"
#include "battle/core/IRunWithSkillPause.h"
#include "engine/core/Clock.h"
#include "engine/physics/Rigidbody2D.h"
#include "engine/scene/Scene.h"

namespace cb {

namespace {

/// An owner of delayed calls that writes down what fired.
class Owner : public Object, public IRunWithSkillPause {
public:
    // Keeps a pointer to the list, which must outlive the owner; here it is a member of the
    // fixture, while owners are locals of a test.
    Owner(std::vector<std::string>& fired, std::string name, bool runsWithSkillPause = true)
        : _fired(&fired), _name(std::move(name)), _runsWithSkillPause(runsWithSkillPause) {}

    // False makes the skill pause hold this owner's delayed calls.
    bool isRunWithSkillPause() const override { return _runsWithSkillPause; }
    void fire(const Value& param) { _fired->push_back(_name + ":" + param.toString()); }
    void end(const Value& param) { _fired->push_back(_name + " ends:" + param.toString()); }
    // Builds a new callback at each call. Cancelling works with such a copy, so callbacks are
    // matched by object and method.
    CommonCallBack1 onFire() { return {this, &Owner::fire}; }
    CommonCallBack1 onEnd() { return {this, &Owner::end}; }

private:
    std::vector<std::string>* _fired;
    std::string _name;
    bool _runsWithSkillPause;
};

class BattleLoopTest : public BattleFixture {
protected:
    /// Runs the driver once for each gap, in milliseconds after the last run; gives the logic frames of each run and,
    /// for each, which of its frames was flagged as the last.
    std::vector<int> drive(const std::vector<int>& gaps, std::vector<std::vector<bool>>* flags = nullptr) {
        // Filled by the recorder through a reference and cleared before each run, so it holds the
        // flags of one run at a time.
        std::vector<bool> flagsOfRun;
        // The recorder runs once in each logic frame, so the number of flags equals the number of
        // frames of that run.
        const int recorder =
            battle().registObjUpdate([&](const Value&) { flagsOfRun.push_back(battle().isFrameDt); }, nullptr);
        std::vector<int> counts;
        for (const int gap : gaps) {
            // The clock moves before the driver runs, so a gap is the time since the run before
            // it.
            Clock::advance(gap);
            const int before = battle().updateCount;
            flagsOfRun.clear();
            battle().onceUpdateFrame();
            counts.push_back(battle().updateCount - before);
            if (flags) flags->push_back(flagsOfRun);
        }
        // The recorder refers to a local vector and has to be removed before that goes out of
        // scope, as the battle runs on after drive.
        battle().deleteObjUpdate(recorder, {}, nullptr);
        return counts;
    }

    std::vector<std::string> fired;
};

TEST_F(BattleLoopTest, UnevenFrameGapsRunWholeLogicFramesAtMostThreeAtATime) {
    // With a real clock the time the test itself takes would add to the gaps.
    ASSERT_TRUE(Clock::isVirtual());
    struct Case {
        std::vector<int> gaps;
        std::vector<int> frames;
    };
    // The first run is one frame whatever its gap. Up to 18.67 ms is on time and forgives what is owed; a longer gap
    // is capped at 83.3 ms, adds to what is owed and runs at most three frames.
    const Case cases[] = {
        {{0, 16, 17, 18, 0}, {1, 1, 1, 1, 1}},
        {{0, 19, 20, 30, 100, 16}, {1, 1, 1, 2, 3, 1}},
        {{0, 100, 40, 25, 16}, {1, 3, 3, 2, 1}},
        {{0, 1000, 16}, {1, 3, 1}},
    };
    // The third row shows what is carried over. 100 counts as 83.3, and three frames of 16.7 leave
    // 33.3. With 40 that makes 73.3: three more frames, 23.3 left. With 25 it is 48.3: two frames.
    // Then 16 is on time, so one frame runs and the rest is forgiven.
    for (const Case& c : cases) {
        // Entering anew for each row clears what the row before still owed.
        enterBattle();
        EXPECT_EQ(drive(c.gaps), c.frames) << "gaps from " << c.gaps[1];
    }
}

TEST_F(BattleLoopTest, SpeedScalesRunTheirShareAndOnlyTheLastFrameOfAnEngineFrameIsFlagged) {
    struct Case {
        const char* speed;
        std::vector<int> gaps;
        std::vector<int> frames;
    };
    const Case cases[] = {
        {"2", {0, 16, 100}, {2, 2, 6}},
        {"1.5", {0, 16, 16, 16}, {2, 1, 2, 1}},
        {"0.5", {0, 16, 16, 16}, {1, 0, 1, 0}},
        {"0.25", {0, 16, 16, 16, 16, 16}, {1, 0, 0, 0, 1, 0}},
        {"3", {0, 40}, {3, 6}},
    };
    // The share is rounded up and the surplus taken off later runs. At 1.5 the first run does 2
    // frames and is half a frame ahead, so the next does 1, giving 2, 1, 2, 1. At 0.25 one frame
    // is three quarters ahead, which takes three empty runs to even out. A long gap is counted
    // first and then scaled: 40 ms is two frames, at speed 3 six.
    for (const Case& c : cases) {
        enterBattle(std::string(R"({"battleSpeed": )") + c.speed + "}");
        std::vector<std::vector<bool>> flags;
        EXPECT_EQ(drive(c.gaps, &flags), c.frames) << "speed " << c.speed;
        for (size_t run = 0; run < flags.size(); ++run) {
            std::vector<bool> expected(c.frames[run], false);
            // A run without logic frames expects no flags, and back() on an empty vector is
            // undefined.
            if (!expected.empty()) expected.back() = true;
            EXPECT_EQ(flags[run], expected) << "speed " << c.speed << ", run " << run;
        }
    }
}

TEST_F(BattleLoopTest, ANewBattleOwesNothingOfTheLastOnesSpeed) {
    enterBattle(R"({"battleSpeed": 0.25})");
    EXPECT_EQ(drive({0}), std::vector{1});  // ran ahead of its speed by three quarters of a frame
    enterBattle(R"({"battleSpeed": 0.5})");
    // Carried over, the three quarters would outweigh the first half frame and the first run would
    // do nothing, instead of 1. The extra parentheses keep the commas inside the braces from
    // splitting the macro's arguments.
    EXPECT_EQ(drive({0, 16, 16}), (std::vector{1, 0, 1}));
}

TEST_F(BattleLoopTest, PhysicsAdvancesByTheScaledTimeAndDropsTheTimeOfAPause) {
    // A kinematic probe at 60 units a second moves one unit for each scaled sixtieth of a second that physics runs.
    const auto probe = [&] {
        SceneObject& object = Scene::create("probe", container.get());
        auto& body = object.addComponent<Rigidbody2D>();
        // A kinematic body moves by its velocity alone, without gravity or forces, so the distance
        // measures the time physics ran.
        body.setType(Rigidbody2D::Type::Kinematic);
        body.setVelocity({60, 0});
        return &object;
    };
    struct Case {
        const char* speed;
        int engineFrames;
        float travelled;
    };
    // The 5 and 9 engine frames end on a run that has logic, so no time is still waiting to be
    // handed on. At 0.25 logic runs in frames 1, 5 and 9, and 9 times 0.25 gives 2.25 units.
    const Case cases[] = {
        {"1", 6, 6},        {"2", 6, 12}, {"0.5", 5, 2.5f},  // a frame without logic hands its time to the next
        {"0.25", 9, 2.25f},                                  // likewise, three frames in a row
        {"1.5", 4, 6},
    };
    for (const Case& c : cases) {
        enterBattle(std::string(R"({"battleSpeed": )") + c.speed + "}");
        SceneObject* object = probe();
        const float start = object->position().x;
        // Round brackets make this a count and a value: that many gaps of 16 ms.
        drive(std::vector<int>(c.engineFrames, 16));
        EXPECT_NEAR(object->position().x - start, c.travelled, 1e-3) << "speed " << c.speed;
        // Takes the probe out of play before the next row creates another one.
        object->setActive(false);
    }

    enterBattle();
    SceneObject* object = probe();
    const float start = object->position().x;
    drive({0, 16});
    battle().receiveUIHandle(BattleConst::call_battle_play_pause, 1, 0, 0, 0);
    drive({16, 16, 16});
    battle().receiveUIHandle(BattleConst::call_battle_play_pause, 0, 0, 0, 0);
    EXPECT_EQ(drive({16}), std::vector{1});
    // Two units before the pause and one after it: 3, not 6, so the three paused runs are not made
    // up for later.
    EXPECT_NEAR(object->position().x - start, 3, 1e-3);

    // After the game over the frames go on, and their physics time is dropped too.
    battle().isGameOver = true;
    EXPECT_EQ(drive({16, 16}), (std::vector{1, 1}));
    battle().isGameOver = false;
    drive({16});
    // The two runs after the game over ran their logic but moved nothing, so a single unit is
    // added.
    EXPECT_NEAR(object->position().x - start, 4, 1e-3);
}

TEST_F(BattleLoopTest, DelayedCallsFireAfterTheirDelayAndRepeatAtTheirInterval) {
    enterBattle();
    Owner owner(fired, "a");
    BattleLogicalControler& b = battle();

    // A delay of 0 runs the callback inside setCallBack and returns 0, so 0 is no id; calls that
    // wait get a positive one.
    EXPECT_EQ(b.setCallBack(0, owner.onFire(), &owner, "now"), 0);
    EXPECT_EQ(fired, std::vector<std::string>{"a:now"});
    fired.clear();

    const int once = b.setCallBack(1, owner.onFire(), &owner, "once");
    EXPECT_GT(once, 0);
    // First after 5 passes, then every 10, three times in all: passes 5, 15 and 25, with the end
    // callback in the last of them.
    const int repeated = b.setLastCallBack(5, 10, 3, owner.onFire(), &owner, "r", owner.onEnd(), "e");
    EXPECT_GT(repeated, once);
    EXPECT_EQ(b.getCallLeftFrame(repeated, &owner), 5);

    std::vector<std::pair<int, std::string>> byPass;
    for (int pass = 1; pass <= 30; ++pass) {
        b.doDelayCallFunc();
        for (const std::string& what : fired) byPass.emplace_back(pass, what);
        fired.clear();
    }
    // In pass 25 the end callback comes before the last repeat, the reverse of the immediate case
    // at the end of this test.
    const std::vector<std::pair<int, std::string>> expected = {
        {1, "a:once"}, {5, "a:r"}, {15, "a:r"}, {25, "a ends:e"}, {25, "a:r"}};
    EXPECT_EQ(byPass, expected);
    // A call that has finished reads as 0 frames left, not as an error.
    EXPECT_EQ(b.getCallLeftFrame(repeated, &owner), 0);

    // No delay and no interval: both at once, the end last.
    EXPECT_EQ(b.setLastCallBack(0, 0, 4, owner.onFire(), &owner, "x", owner.onEnd(), "y"), 0);
    EXPECT_EQ(fired, (std::vector<std::string>{"a:x", "a ends:y"}));
}

TEST_F(BattleLoopTest, OwnersTakeTurnsInOrderOfTheirFirstCallAndEachRunsNewestFirst) {
    enterBattle();
    Owner first(fired, "first"), second(fired, "second");
    BattleLogicalControler& b = battle();
    // Not due in this pass, but it gives this owner the first turn, although the other owner's
    // call is the next to be registered.
    b.setCallBack(2, first.onFire(), &first, 1);
    b.setCallBack(1, second.onFire(), &second, 1);
    b.setCallBack(1, first.onFire(), &first, 2);
    b.setCallBack(1, second.onFire(), &second, 2);
    b.doDelayCallFunc();
    EXPECT_EQ(fired, (std::vector<std::string>{"first:2", "second:2", "second:1"}));
}

TEST_F(BattleLoopTest, CallsAreCancelledByOwnerCallbackParameterAndId) {
    enterBattle();
    Owner owner(fired, "a"), other(fired, "b");
    BattleLogicalControler& b = battle();
    // Held in variables so that the same parameter can be given again when cancelling.
    const Value kept = "kept";
    const Value dropped = "dropped";
    b.setCallBack(1, owner.onFire(), &owner, kept);
    b.setCallBack(1, owner.onFire(), &owner, dropped);
    b.setCallBack(1, owner.onEnd(), &owner, "end");
    const int byId = b.setCallBack(1, owner.onFire(), &owner, "byId");
    b.setCallBack(1, other.onFire(), &other, "other");

    // The result is the place in the owner's list, counted from 0: kept, dropped, end, byId puts
    // this one at 3 and dropped at 1. A result of -1 means that nothing matched.
    EXPECT_EQ(b.clearCallBackById(byId, &owner), 3);
    EXPECT_EQ(b.clearCallBackById(byId, &owner), -1);
    EXPECT_EQ(b.clearCallBackById(0, &owner), -1);
    EXPECT_EQ(b.clearCallBack(&owner, owner.onFire(), dropped), 1);
    EXPECT_EQ(b.clearCallBack(&owner, owner.onFire(), Value("unknown")), -1);
    b.doDelayCallFunc();
    // What is left runs newest first, so the end comes before kept, and the other owner's call is
    // untouched.
    EXPECT_EQ(fired, (std::vector<std::string>{"a ends:end", "a:kept", "b:other"}));

    fired.clear();
    b.setCallBack(1, owner.onFire(), &owner, 1);
    b.setCallBack(1, owner.onEnd(), &owner, 2);
    // Clearing a whole owner returns -1 even though its calls are removed; the empty list below is
    // the proof.
    EXPECT_EQ(b.clearCallBack(&owner), -1);
    b.setCallBack(1, other.onFire(), &other, 3);
    b.setCallBack(1, other.onFire(), &other, 4);
    // Without a parameter all calls with this callback go, both 3 and 4, so a second try finds
    // nothing.
    EXPECT_EQ(b.clearCallBack(&other, other.onFire()), 0);
    EXPECT_EQ(b.clearCallBack(&other, other.onFire()), -1);
    b.doDelayCallFunc();
    EXPECT_TRUE(fired.empty());
}

TEST_F(BattleLoopTest, APassKeepsItsOddities) {
    enterBattle();
    Owner owner(fired, "a"), late(fired, "late"), third(fired, "third");
    BattleLogicalControler& b = battle();

    // A call cancelled by a newer call of its owner still fires in that pass.
    b.setCallBack(1, owner.onFire(), &owner, "cancelled");
    b.setCallBack(
        1, [&](const Value&) { b.clearCallBack(&owner, owner.onFire()); }, &owner);
    // The clearing call is newer and so runs first. The older one leaves the list but is still
    // part of the pass under way, and is gone in the next.
    b.doDelayCallFunc();
    EXPECT_EQ(fired, std::vector<std::string>{"a:cancelled"});
    fired.clear();
    b.doDelayCallFunc();
    EXPECT_TRUE(fired.empty());

    // A new owner ends the pass: the owners after it wait a frame.
    b.setCallBack(
        1, [&](const Value&) { b.setCallBack(1, late.onFire(), &late, "new"); }, &owner);
    b.setCallBack(1, third.onFire(), &third, "waits");
    b.doDelayCallFunc();
    EXPECT_TRUE(fired.empty());
    // Both are due now, and the owner registered in the middle of the last pass takes its turn
    // after the one that was there before.
    b.doDelayCallFunc();
    EXPECT_EQ(fired, (std::vector<std::string>{"third:waits", "late:new"}));
}

TEST_F(BattleLoopTest, TheSkillPauseHoldsOnlyTheCallsOfOwnersThatStop) {
    enterBattle();
    Owner stops(fired, "stops", false), goesOn(fired, "goesOn");
    // An object without the skill pause interface counts as one that goes on.
    Object plain;
    BattleLogicalControler& b = battle();
    b.setCallBack(2, stops.onFire(), &stops, 1);
    b.setCallBack(2, goesOn.onFire(), &goesOn, 1);
    b.setCallBack(
        2, [&](const Value&) { fired.push_back("plain"); }, &plain);

    b.isSkillPause = true;
    b.doDelayCallFunc();
    b.doDelayCallFunc();
    EXPECT_EQ(fired, (std::vector<std::string>{"goesOn:1", "plain"}));
    const std::vector<BattleDelayCallFunc*>* held = b.getObjCallFuncList(&stops);
    ASSERT_TRUE(held && held->size() == 1);
    // The full delay of 2 is still there after two passes: a held call is not counted down, rather
    // than counted and kept from firing. It therefore needs two more passes after the pause.
    EXPECT_EQ(held->front()->frame, 2);

    b.isSkillPause = false;
    b.doDelayCallFunc();
    b.doDelayCallFunc();
    EXPECT_EQ(fired.back(), "stops:1");
}

TEST_F(BattleLoopTest, ACallWithoutOwnerIsReportedAndStillRuns) {
    enterBattle();
    // The missing owner is logged once, when the call is registered, and the call still fires
    // after its two frames.
    battle().setCallBack(
        2, [&](const Value& param) { fired.push_back(param.toString()); }, nullptr, "ownerless");
    EXPECT_EQ(countLogged("传入的obj为空了"), 1);
    step(3);
    EXPECT_EQ(fired, std::vector<std::string>{"ownerless"});
    takeErrors();
}

TEST_F(BattleLoopTest, PerFrameCallbacksRunTheirCountOrUntilDeleted) {
    enterBattle();
    BattleLogicalControler& b = battle();
    int counted = 0, endless = 0;
    b.registObjUpdate([&](const Value&) { ++counted; }, nullptr, {}, 3);
    // A count of 0 means no limit; the callback runs until it is deleted by the id returned here.
    const int id = b.registObjUpdate([&](const Value&) { ++endless; }, nullptr, {}, 0);
    step(5);
    EXPECT_EQ(counted, 3);
    EXPECT_EQ(endless, 5);
    b.deleteObjUpdate(id, {}, nullptr);
    step(2);
    EXPECT_EQ(endless, 5);
}

TEST_F(BattleLoopTest, NothingCountsDuringAPause) {
    enterBattle();
    step();
    int ran = 0;
    battle().setCallBack(
        2, [&](const Value&) { ++ran; }, &battle());
    battle().receiveUIHandle(BattleConst::call_battle_play_pause, 1, 0, 0, 0);
    const int frames = battle().updateCount;
    // Ten steps are far more than the delay of 2, so a countdown that went on during the pause
    // would show.
    step(10);
    EXPECT_EQ(battle().updateCount, frames);
    EXPECT_EQ(ran, 0);
    battle().receiveUIHandle(BattleConst::call_battle_play_pause, 0, 0, 0, 0);
    // The whole delay is still open after the pause, so it takes both steps for the call to fire.
    step(2);
    EXPECT_EQ(ran, 1);
}

TEST_F(BattleLoopTest, AQuickBattleStillCollectsItsDrops) {
    enterBattle(R"({"battleSpeed": 10})");
    ASSERT_TRUE(battle().isQucikBattle());
    step();
    // The report count is taken first, so that the wait below looks for a new report and not for
    // an earlier one.
    const size_t reported = reportsOf(BattleConst::callTs_getdropexp).size();
    // The item is dropped at the car's own position, so the car does not have to travel to collect
    // it.
    battle().objControler->createOneDropItem({1, 11, 0}, car().pos.x, car().pos.z);  // experience
    EXPECT_TRUE(stepUntil([&] { return reportsOf(BattleConst::callTs_getdropexp).size() > reported; }, 60));
}

}  // namespace
}  // namespace cb
