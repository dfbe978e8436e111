/*
 * Follows roles through death, removal, reuse and revival. A role whose HP reaches 0 moves from
 * its side's camp list to its died list, and a dead monster stays there until some frames later it
 * stops being in use and its object can serve the next spawn. Revival reverses the move if it
 * comes in time. The tests therefore step the battle between a death and what they check next, and
 * hold references to objects that outlive their first use. One further test covers the skill
 * speed, which has a floor.
 */
#include <gtest/gtest.h>

#include "battle/BattleFixture.h"
#include "battle/core/AttrId.h"
#include "battle/skills/AttributeExtendData.h"
#include "battle/skills/BattleSkillData.h"
#include "battle/units/layers/InstanceLogical.h"

namespace cb {

namespace {

class LifeTest : public BattleFixture {
protected:
    // Raises the maximum by a flat amount on top of earlier raises, so two calls with 50 add 100
    // in all.
    static void raiseMaxHp(InstanceLogical& role, int amount) {
        AttributeExtendData& sheet = *role.attrData;
        sheet.updateOneAttr(BattleConst::attr_maxHp, {amount, 0}, sheet.extraAttr);
    }

    // Asks for exactly one entry, so a role listed twice counts as not listed, and EXPECT_FALSE
    // would accept such a duplicate.
    static bool isListed(const RoleList& roles, const InstanceLogical& role) {
        return std::ranges::count(roles, &role) == 1;
    }
};

TEST_F(LifeTest, ARoleDiesOnceHoweverOftenItIsHitAfterwards) {
    enterBattle();
    InstanceLogical& monster = spawnMonster(0, 60000);
    // More than the monster's 100 HP: the rest is lost and HP stops at 0. The two hits after it
    // must neither lower it further nor report a second kill.
    monster.changeHp(-150);
    monster.changeHp(-10);
    monster.changeHp(-0.5f);
    EXPECT_FLOAT_EQ(monster.hp(), 0);
    EXPECT_TRUE(monster.hasDied());
    EXPECT_TRUE(isListed(battle().diedArr_2, monster));
    EXPECT_FALSE(isListed(battle().campArr_2, monster));
    EXPECT_EQ(reportsOf(BattleConst::callTs_killmons).size(), 1u);
    // The dead monster leaves the died list when it goes out of use, which must not report the
    // kill again.
    ASSERT_TRUE(stepUntil([&] { return !monster.checkIsUsing(); }, 300));
    EXPECT_EQ(reportsOf(BattleConst::callTs_killmons).size(), 1u);
    EXPECT_FALSE(isListed(battle().diedArr_2, monster));
}

TEST_F(LifeTest, ARiseOfMaximumHpBringsNoHpToTheDead) {
    enterBattle();
    InstanceLogical& monster = spawnMonster(0, 60000);
    raiseMaxHp(monster, 50);
    EXPECT_FLOAT_EQ(monster.maxHp(), 150);
    EXPECT_FLOAT_EQ(monster.hp(), 150);  // the living gain what their maximum gains

    monster.changeHp(-150);
    // With the first raise the maximum is 150 and HP 0. If this raise gave HP as it does to the
    // living, the corpse would stand at 50 and might never be cleared away.
    raiseMaxHp(monster, 50);
    EXPECT_FLOAT_EQ(monster.hp(), 0);
    EXPECT_TRUE(monster.hasDied());
    EXPECT_TRUE(stepUntil([&] { return !monster.checkIsUsing(); }, 300));
}

TEST_F(LifeTest, APooledMonsterComesBackWithFullHpAndNoMemoryOfItsLastHits) {
    enterBattle();
    step();
    // Straight ahead of the car, so that the car rams it and leaves its mark in tempBeUsedValue.
    InstanceLogical& first = spawnMonster(car().pos.x + 20000 * std::cos(car().rotationRad),
                                          car().pos.z + 20000 * std::sin(car().rotationRad));
    ASSERT_TRUE(stepUntil([&] { return first.hp() < 100; }, 600));
    EXPECT_EQ(first.tempBeUsedValue.other, battle().mainHero);
    first.changeHp(-first.hp());
    ASSERT_TRUE(stepUntil([&] { return !first.checkIsUsing(); }, 300));

    InstanceLogical& second = spawnMonster(0, 90000);
    // The checks below mean something only for a reused object; a new one would have clean fields
    // anyway.
    ASSERT_EQ(&second, &first);  // the pool gave the same object back
    EXPECT_FLOAT_EQ(second.hp(), 100);
    EXPECT_FALSE(second.hasDied());
    EXPECT_TRUE(second.tempBeUsedValue.empty());
    EXPECT_TRUE(second.tempUseValue.empty());
    EXPECT_EQ(second.tempBeUsedValue.other, nullptr);
}

TEST_F(LifeTest, TheCarDiesEndsTheGameAndRevivesWithFullHpAndOnlyTheControlOfItsBuffs) {
    enterBattle();
    step();
    InstanceHero& hero = car();
    // No buff stands behind this bit, so it must be gone after the revival, when the control bits
    // come from the buffs the car still has.
    hero.setCtrlBuffBit(hero.ctrlBuffBit() | 4);  // held when it died, by no buff
    hero.changeHp(-5000);
    EXPECT_TRUE(hero.hasDied());
    EXPECT_TRUE(battle().isGameOver);
    EXPECT_TRUE(isListed(battle().diedArr_1, hero));
    step(5);

    battle().receiveUIHandle(BattleConst::call_battle_fuhuo, 0, 0, 0, 0);
    EXPECT_FALSE(battle().isGameOver);
    EXPECT_FALSE(battle()._isGamePause);
    EXPECT_FALSE(hero.hasDied());
    EXPECT_FLOAT_EQ(hero.hp(), 1000);
    EXPECT_EQ(hero.ctrlBuffBit(), 0);
    EXPECT_TRUE(isListed(battle().campArr_1, hero));
    EXPECT_FALSE(isListed(battle().diedArr_1, hero));
    // Counting frames shows that the battle really runs again, beyond its flags being reset.
    const int frames = battle().updateCount;
    step(5);
    EXPECT_EQ(battle().updateCount, frames + 5);
}

TEST_F(LifeTest, ARevivedCarTakesNoHitForItsFirstSecond) {
    enterBattle();
    step();
    InstanceHero& hero = car();
    InstanceLogical& monster = spawnMonster(0, 60000);
    hero.changeHp(-5000);
    ASSERT_TRUE(hero.hasDied());
    battle().receiveUIHandle(BattleConst::call_battle_fuhuo, 0, 0, 0, 0);
    EXPECT_EQ(hero.invincibleNum, 60);

    const auto hit = [&] { hero.onBeHit(&monster, nullptr, nullptr, {BattleConst::damage_normal, 10}); };
    hit();
    EXPECT_FLOAT_EQ(hero.hp(), 1000);
    // 59 of the 60 protected frames pass, so the hit that follows falls on the last one and does
    // nothing. One more step brings the counter to 0 and the same hit costs 10.
    step(59);
    hit();
    EXPECT_FLOAT_EQ(hero.hp(), 1000);
    step();
    EXPECT_EQ(hero.invincibleNum, 0);
    const float before = hero.hp();
    hit();
    EXPECT_FLOAT_EQ(hero.hp(), before - 10);
}

TEST_F(LifeTest, ASkillSpeedOfNothingOrLessFallsBackToThreeTenths) {
    enterBattle();
    InstanceHero& hero = car();
    const auto skill = battle().objControler->createSkillData("99003", 1, hero, BattleConst::skill_kind_noraml);
    struct Case {
        int change;  ///< to the stored speed, which starts at 10000
        int bonus;   ///< attribute "23"
        float speed;
        int errors;
    };
    // The stored speed carries over, so the order of rows matters: 10000, then 5000, then 0 as it
    // can't go below. Speed is the stored value plus the bonus over 10000, the last row giving
    // (20000 + 5000) / 10000 = 2.5. A sum of 0 or less gives 0.3 and logs one error.
    const Case cases[] = {
        {0, 0, 1, 0},
        {-5000, 0, 0.5f, 0},
        {-6000, 0, 0.3f, 1},       // stored 0
        {-10000, 0, 0.3f, 1},      // a stored 0 counts as 10000
        {10000, -25000, 0.3f, 1},  // 20000 stored, less 25000
        {0, 5000, 2.5f, 0},
    };
    AttributeExtendData& sheet = *hero.attrData;
    for (const Case& c : cases) {
        hero.setSkillSpeedUpValue(skill->skillId(), c.change);
        const int bonusNow = toInt(sheet.getOneAttr(BattleConst::attr_normallskillcd));
        // Updates add to the attribute, so the difference is passed to make the total equal
        // c.bonus: from -25000 to 5000 it is 30000.
        sheet.updateOneAttr(BattleConst::attr_normallskillcd, {c.bonus - bonusNow, 0}, sheet.extraAttr);
        EXPECT_FLOAT_EQ(hero.getSkillSpeedUpValue(*skill), c.speed) << c.change << ", " << c.bonus;
        EXPECT_EQ(takeErrors().size(), static_cast<size_t>(c.errors)) << c.change << ", " << c.bonus;
    }
}

TEST_F(LifeTest, ADeadMonsterRevivedBeforeItIsPooledFightsOn) {
    enterBattle();
    InstanceLogical& monster = spawnMonster(0, 60000);
    monster.changeHp(-100);
    ASSERT_TRUE(monster.hasDied());
    step(2);
    monster.doRelive(40, nullptr);
    EXPECT_FALSE(monster.hasDied());
    EXPECT_FLOAT_EQ(monster.hp(), 40);
    EXPECT_TRUE(isListed(battle().campArr_2, monster));
    EXPECT_FALSE(isListed(battle().diedArr_2, monster));
    // As long as the other tests allow a dead monster for going out of use, so a removal left over
    // from the first death would show here.
    step(300);
    EXPECT_TRUE(monster.checkIsUsing());  // its death no longer ends it
    monster.changeHp(-40);
    // One report for each of the two deaths.
    EXPECT_EQ(reportsOf(BattleConst::callTs_killmons).size(), 2u);
    EXPECT_TRUE(stepUntil([&] { return !monster.checkIsUsing(); }, 300));
}

TEST_F(LifeTest, APooledCarForgetsTheSkillsOfItsLastBattle) {
    enterBattle();
    ASSERT_NE(car().hitSkill, nullptr);
    ASSERT_NE(car().baseSkill, nullptr);  // its equipment skill
    InstanceHero* first = &car();
    // The hero's row now has no skills, so any skill found on the reused car would be left from
    // the first battle.
    setRows("Hero", R"({"1001": {"hitSkill": null, "skill": []}})");
    enterBattle();
    ASSERT_EQ(&car(), first);  // the same pooled car
    EXPECT_EQ(car().hitSkill, nullptr);
    EXPECT_EQ(car().baseSkill, nullptr);
    // Runs the battle with both skills null, as updating the car must cope with that.
    step(30);
}

}  // namespace
}  // namespace cb
