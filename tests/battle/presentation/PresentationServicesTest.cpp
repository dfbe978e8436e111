#include <algorithm>
#include <set>
#include <string>
#include <vector>

#include <gmock/gmock.h>

#include "app/DesktopBridge.h"
#include "battle/BattleFixture.h"
#include "battle/core/BattleDebugTool.h"
#include "battle/core/BattleFunc.h"
#include "battle/core/BattleTuning.h"
#include "battle/core/PoolCode.h"
#include "battle/presentation/BattleRoleView.h"
#include "battle/presentation/PerformanceControler.h"
#include "battle/units/effects/InstanceEffect.h"
#include "engine/scene/SceneObject.h"
#include "framework/services/MessageManager.h"
#include "framework/services/PoolTools.h"
#include "support/AllocationCounter.h"

namespace cb {
namespace {

class PresentationServicesTest : public BattleFixture {
protected:
    PerformanceControler& shows() const { return *battle().performanceControler; }

    InstanceEffect* makeEffect() const {
        return battle().objControler->createEffect(Json::object({{"id", "effect_test"}, {"index", 0}}));
    }

    int vibrations() const {
        int count = 0;
        for (const std::string& envelope : phone().received) {
            count += envelope == R"({"event":"DEVICE_VIBRATOR","params":{"time":50,"style":1}})";
        }
        return count;
    }
};

TEST_F(PresentationServicesTest, FiftyEffectsOfAKindLiveAtOnceAndMoreReuseTheNewest) {
    enterBattle();
    step();
    std::vector<InstanceEffect*> effects;
    for (int i = 0; i < 50; ++i) effects.push_back(makeEffect());
    ASSERT_EQ(std::set<InstanceEffect*>(effects.begin(), effects.end()).size(), 50);
    EXPECT_EQ(makeEffect(), effects.back());
    EXPECT_EQ(makeEffect(), effects.back());

    // One fewer lets the next be made anew, and that one is then the newest.
    battle().objControler->destoryEffect(effects[3]);
    InstanceEffect* fresh = makeEffect();
    EXPECT_NE(fresh, effects.back());
    EXPECT_EQ(makeEffect(), fresh);
    shows().removeCacheEffect(nullptr);
    EXPECT_EQ(countLogged("__传入的特效为null"), 1);
}

TEST_F(PresentationServicesTest, ThePhoneVibratesAtMostOnceInTwentyFramesAndOnlyWhenAllowed) {
    enterBattle();
    step();
    struct Case {
        int frame;
        int vibrations;  ///< so far
    };
    // The last vibration counts as frame 0.
    const Case cases[] = {{19, 0}, {20, 1}, {30, 1}, {40, 2}, {59, 2}, {60, 3}};
    for (const Case& c : cases) {
        battle().updateCount = c.frame;
        shows().vibrator(50, 1);
        EXPECT_EQ(vibrations(), c.vibrations) << "frame " << c.frame;
    }
    battle().isVibrate = 0;
    battle().updateCount = 200;
    shows().vibrator(50, 1);
    EXPECT_EQ(vibrations(), 3);
}

TEST_F(PresentationServicesTest, AVibrationAllocatesNothingBeforeThePhonesRecordIsFullOrAfter) {
    enterBattle();
    step();
    MessageManager::csCallNative("BATTLE_READY", Json());  // the messenger's text is kept from the game's first message
    battle().updateCount = 20;
    {
        // The battle's first, with room left in the record.
        const AllocationCounter allocations;
        shows().vibrator(50, 1);
        EXPECT_EQ(allocations.count(), 0u);
    }
    phone().received.resize(DesktopBridge::maxRecorded, std::string(100, '-'));
    battle().updateCount = 40;
    const AllocationCounter allocations;
    shows().vibrator(50, 1);
    EXPECT_EQ(allocations.count(), 0u);
    EXPECT_EQ(phone().received.size(), DesktopBridge::maxRecorded);
    EXPECT_EQ(vibrations(), 2);
}

TEST_F(PresentationServicesTest, AnEffectOrderedAndShownOnceItsPoolsAreWarmAllocatesNothing) {
    setRows("EffectParams", R"({"1": {"name": "effect_test", "playTime": 50, "pointKind": 5}})");
    enterBattle();
    step();
    // As the game's scripts leave it: the debug label is a new text each frame.
    BattleDebugTool::isDebug = false;
    const std::vector<StrArr1> rows = {{"1"}};  // for 3 frames, where the car stands
    const auto pooled = [key = PoolKey(PoolCode::POOL_EFFECT) + "effect_test" + "_" + 0] {
        const Values* items = PoolTools::getItems(key);
        return items ? items->size() : 0;
    };
    // Each ends, and goes back to its pools, before the next is ordered. The scene's lists of what is live grow
    // meanwhile, until they have room for the effect's view as well.
    const auto showOnce = [&] {
        car().createGroupEffect(rows, &car(), &car(), BattleConst::EffectType_BeHit);
        step();
        const size_t shown = pooled();
        step(4);
        return shown;
    };
    for (int i = 0; i < 100; ++i) showOnce();
    const size_t idle = pooled();
    const AllocationCounter allocations;
    EXPECT_EQ(showOnce(), idle - 1);
    EXPECT_EQ(allocations.count(), 0u);
    EXPECT_EQ(pooled(), idle);
}

TEST_F(PresentationServicesTest, ABattlesFirstEffectOfAKindThatAnEarlierBattleShowedAllocatesNothing) {
    setRows("EffectParams", R"({"1": {"name": "effect_test", "playTime": 50, "pointKind": 5}})");
    const std::vector<StrArr1> rows = {{"1"}};  // for 3 frames, where the car stands
    const auto showOnce = [&] {
        car().createGroupEffect(rows, &car(), &car(), BattleConst::EffectType_BeHit);
        step(5);
    };
    for (int battles = 0; battles < 2; ++battles) {
        enterBattle();
        step();
        BattleDebugTool::isDebug = false;  // as the game's scripts leave it: the debug label is a new text each frame
        for (int i = 0; i < 100; ++i) showOnce();
        battle().exitBattle();
    }
    // The end of a battle forgets the kinds of its live effects; the next battle files them again as they come.
    enterBattle();
    step();
    BattleDebugTool::isDebug = false;
    const AllocationCounter allocations;
    showOnce();
    EXPECT_EQ(allocations.count(), 0u);
}

TEST_F(PresentationServicesTest, EffectsAtFixedPointsHaveFreshDescriptionsOfTheirOwnAndOnceWarmAllocateNothing) {
    enterBattle();
    step();
    BattleDebugTool::isDebug = false;  // as the game's scripts leave it: the debug label is a new text each frame
    const EffectSpawn spawn{.effectName = "effect_test", .frame = 3};
    std::vector<InstanceEffect*> effects;
    effects.reserve(5);
    const auto placeFive = [&] {
        effects.clear();
        for (int i = 0; i < 5; ++i) effects.push_back(car().createEfectByFixPos(spawn, i * 10000.0f, 0, 0));
    };
    const auto expectFresh = [&](const char* wave) {
        for (size_t i = 0; i < effects.size(); ++i) {
            ASSERT_NE(effects[i], nullptr) << wave;
            const Json& description = effects[i]->getData();
            EXPECT_EQ(description.dump(), R"({"id":"effect_test","index":0,"canMove":false})") << wave << " " << i;
            EXPECT_FALSE(description.isSameNode(BattleFunc::cacheEffectJsonData)) << wave << " " << i;
            for (size_t j = 0; j < i; ++j) EXPECT_FALSE(description.isSameNode(effects[j]->getData())) << wave;
        }
    };
    // Whatever a reader wrote into the descriptions of the first effects is gone from the ones made after them.
    placeFive();
    for (InstanceEffect* effect : effects) effect->getData().set("seen", true);
    step(5);
    for (const char* wave : {"second", "third", "fourth"}) {
        placeFive();
        expectFresh(wave);
        step(5);
    }

    const AllocationCounter allocations;
    placeFive();
    EXPECT_EQ(allocations.count(), 0u);
    expectFresh("fifth");
}

TEST_F(PresentationServicesTest, ASkillPauseStopsEveryViewThatDoesNotRunWithItUntilItEnds) {
    enterBattle();
    step();
    const BattleRoleView& view = *car().myView();
    ASSERT_EQ(view.playState, 1);

    shows().showBlackScreen(nullptr, 30);
    EXPECT_TRUE(battle().isSkillPause);
    EXPECT_TRUE(shows().blackScreen->__cobject->activeSelf());
    EXPECT_EQ(view.playState, 0);
    // A second pause ends the first before it starts, so one end lets the views go.
    step(10);
    shows().showBlackScreen(nullptr, 30);
    step(29);
    EXPECT_EQ(view.playState, 0);
    step();
    EXPECT_FALSE(battle().isSkillPause);
    EXPECT_FALSE(shows().blackScreen->__cobject->activeSelf());
    EXPECT_EQ(view.playState, 1);

    shows().showBlackScreen(nullptr, 0);
    step(100);
    EXPECT_TRUE(battle().isSkillPause);
    shows().hideBlackScreen();
    EXPECT_EQ(view.playState, 1);
}

TEST_F(PresentationServicesTest, DeathViewsAreCappedAndTheCapFreesAsTheyEnd) {
    enterBattle();
    step();
    InstanceLogical& first = spawnMonster(0, 30000);
    InstanceLogical& second = spawnMonster(10000, 30000);
    step();
    const int cap = BattleFunc::maxDiedNums;
    BattleFunc::maxDiedNums = 1;
    EXPECT_EQ(shows().onMonsterDied(first), 20);
    EXPECT_EQ(shows().onMonsterDied(second), 0);
    step(20);
    EXPECT_EQ(shows().onMonsterDied(second), 20);
    BattleFunc::maxDiedNums = cap;

    // Leaving parks what still plays.
    battle().exitBattle();
    step();
    EXPECT_TRUE(PoolTools::getSharedItem<BattleRoleView>(PoolKey("POOL_MONSTER_ANI_monster_test")));
}

TEST_F(PresentationServicesTest, TheBattleAreaFrameStretchesBetweenItsCorners) {
    enterBattle();
    step();
    shows().targetQuadWidth = 400000;
    shows().initBattleQuad();
    ASSERT_TRUE(shows().battleQuadView);
    SceneObject& frame = *shows().battleQuadView->__cobject;
    const auto part = [&](int n) -> SceneObject& { return *frame.findChild("part_" + std::to_string(n)); };

    EXPECT_EQ(frame.localPosition(), Vec3(12.67f, 0.2f, 20));
    // 54 by 40 world units, of which the corners take 10 by 10 each.
    EXPECT_EQ(part(2).localScale(), Vec3(1, 1, 3.4f));
    EXPECT_EQ(part(3).localPosition(), Vec3(0, 0, -44));
    EXPECT_EQ(part(5).localScale(), Vec3(2, 1, 3.4f));
    EXPECT_EQ(part(6).localPosition(), Vec3(10, 0, -44));
    EXPECT_EQ(part(7).localPosition(), Vec3(30, 0, 0));
    EXPECT_EQ(part(8).localPosition(), Vec3(30, 0, -10));
    EXPECT_EQ(part(9).localPosition(), Vec3(30, 0, -44));

    // Widening eases a tenth of the way, at least a unit, each frame.
    shows().targetQuadWidth = 500000;
    shows().onBattlePosChange();
    step();
    EXPECT_FLOAT_EQ(shows().currentQuadWidth, 410000);
    EXPECT_FLOAT_EQ(part(7).localPosition().x, 31);
}

}  // namespace
}  // namespace cb
