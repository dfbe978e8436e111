/*
 * Checks how long battle effects last and how fast they play and travel. One test builds
 * descriptors straight from JSON rows and reads the derived values, without creating an effect.
 * The other creates real effects, sets their last frame and steps the battle to see which of them
 * end by themselves.
 */
#include <gtest/gtest.h>

#include "battle/BattleFixture.h"
#include "battle/units/effects/BattleEffectData.h"
#include "battle/units/effects/InstanceEffect.h"
#include "battle/units/layers/InstanceLogical.h"

namespace cb {

namespace {

using EffectTest = BattleFixture;

TEST_F(EffectTest, ADescriptorReadsItsRow) {
    enterBattle();
    InstanceLogical& monster = spawnMonster(car().pos.x + 60000, car().pos.z);
    struct Case {
        const char* what;
        int type;
        const char* row;
        int playFrame;
        float aniSpeed;
        float bulletSpeed;
    };
    // Times are milliseconds at 60 frames a second, so a playTime of 500 gives 30 frames and a
    // missing one 180. The buff gets -1, no end, in spite of its 500. aniSpeed counts in
    // ten-thousandths, 15000 being 1.5, but -1 stays -1.
    const Case cases[] = {
        {"plain", BattleConst::EffectType_ReleaseSkill, R"({"name": "effect_test", "playTime": 500})", 30, -1, 0},
        {"no play time", BattleConst::EffectType_BeHit, R"({"name": "effect_test"})", 180, -1, 0},
        {"endless", BattleConst::EffectType_BeHit, R"({"name": "effect_test", "playTime": -1})", -1, -1, 0},
        {"buff", BattleConst::EffectType_Buff, R"({"name": "effect_test", "playTime": 500})", -1, -1, 0},
        {"own speed", BattleConst::EffectType_BeHit, R"({"name": "effect_test", "aniSpeed": -1})", 180, -1, 0},
        {"faster", BattleConst::EffectType_BeHit, R"({"name": "effect_test", "aniSpeed": 15000})", 180, 1.5f, 0},
        // 60000 apart in 500 ms: 30 frames of 2000
        {"travelling", BattleConst::EffectType_Bullet, R"({"name": "effect_test", "moveTime": 500})", 180, -1, 2000},
    };
    for (const Case& c : cases) {
        const auto descriptor = BattleEffectData::getOneBattleEffctData(c.type, Json::parse(c.row), &car(), &monster);
        EXPECT_EQ(descriptor->playFrame, c.playFrame) << c.what;
        EXPECT_FLOAT_EQ(descriptor->aniSpeed, c.aniSpeed) << c.what;
        EXPECT_NEAR(descriptor->bulletSpeed, c.bulletSpeed, 1) << c.what;
        EXPECT_EQ(descriptor->effectName, "effect_test") << c.what;
        // Comes after the last check, as the descriptor is handed over here.
        BattleEffectData::cacheOneBattleEffecData(descriptor);
    }
}

TEST_F(EffectTest, AnEffectClearsItselfAfterItsLastFrameOrStaysForNone) {
    enterBattle();
    struct Case {
        int lastFrame;
        bool isUpAfter;
    };
    for (const Case c : {Case{20, false}, Case{0, true}, Case{-3, true}}) {
        InstanceEffect* effect =
            battle().objControler->createEffect(Json::object({{"id", "effect_test"}, {"index", c.lastFrame}}));
        ASSERT_NE(effect, nullptr);
        effect->setLastFrame(c.lastFrame);
        // One frame short of 20, so the next single step pins the exact frame at which the effect
        // ends.
        step(19);
        EXPECT_TRUE(effect->checkIsUsing()) << c.lastFrame;
        step(1);
        EXPECT_EQ(effect->checkIsUsing(), c.isUpAfter) << c.lastFrame;
        // An effect with a last frame of 0 or less has no end of its own and must be destroyed by
        // hand.
        if (c.isUpAfter) battle().objControler->destoryEffect(effect);
    }
}

}  // namespace
}  // namespace cb
