/*
 * Checks the arithmetic of BattleFormulaTrigger: hits through damage() and dmgByAttr(), heals
 * through trit(). SetUp() puts a monster with a very large max hp before the car; the tests set
 * attributes, call the formula and read the outcome from the hp or the tempBeUsedValue of the unit
 * that was hit or healed. Attributes stay set from one case to the next, so the loops write again
 * those they vary. Chances are given as 0 or 10000, impossible or certain, so no result hangs on
 * the random values, and draws() tells how many were taken.
 */
#include <limits>

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "battle/BattleFixture.h"
#include "battle/skills/BattleBuffData.h"
#include "battle/skills/BattleFormulaTrigger.h"
#include "battle/skills/SkillTools.h"

namespace cb {
namespace {

using namespace skilltest;

// Ids of the attributes, as in the "baseAttribute" rows, where [3, 1000000, 0] gives the max hp.
// Bonuses, chances and shares count in ten-thousandths: a lifesteal of 2500 returns 0.25 of the
// damage.
constexpr int attack = 1, defence = 2, maxHp = 3, crit = 6, critDmg = 7, toughness = 8, damageBonus = 9, relief = 10,
              healingDone = 11, healingTaken = 12, seckill = 25, luck = 41, lifesteal = 905;

class FormulaTest : public BattleFixture {
protected:
    void SetUp() override {
        BattleFixture::SetUp();
        setRows("BaseAttribute", R"({"2001": {"baseAttribute": [[1, 10, 0], [3, 1000000, 0], [13, 10000, 0]]}})");
        setRows("Skill", R"({"70901": {"group": 901, "target": 99000}, "70902": {"group": 902, "target": 99000}})");
        setRows("Buff", R"({"71005": {"logicType": 5, "existTime": "-1"}})");
        enterBattle();
        step();
        monster = &spawnMonster(0, 30000);
        skill = giveSkill(car(), "99000");
        effect = effectOf(*skill, "99000");
    }

    /// One hit of the car on the monster, as [type, amount].
    HitResult hitMonster(float fixed, float percent, int layers = 1) {
        // A single layer goes in as a null buff. The buff made for more layers only carries their
        // number to the formula; it is never put on the monster, so it freezes nothing.
        std::shared_ptr<BattleBuffData> buff;
        if (layers > 1) {
            buff = std::make_shared<BattleBuffData>("71005");
            buff->layerNums = layers;
        }
        BattleFormulaTrigger::damage(car(), *monster, *effect, fixed, percent, buff.get());
        return monster->tempBeUsedValue;
    }

    InstanceLogical* monster = nullptr;
    std::shared_ptr<BattleSkillData> skill;
    std::shared_ptr<SkillActionData> effect;
};

// The damage is the attack minus the defence, not their quotient, times the ratio and the percent,
// plus the fixed part, rounded, then multiplied by the layers and the group's factor. The fourth
// case runs (1000 - 200) x 1.5 + 50 = 1250, x 2 = 2500, x 1.2 = 3000.
TEST_F(FormulaTest, DamageIsAttackOverDefenceTimesRatioRoundedToEvenAndAtLeastOne) {
    struct Case {
        int attack, defence, bonus, relief;
        float fixed, percent;
        int layers;
        float groupAdd, damage;
    };
    const Case cases[] = {
        {100, 150, 0, 0, 0, 1, 1, 0, 1},             // below the defence: the least a hit does
        {1000, 200, 0, 0, 50, 1.5f, 1, 0, 1250},     // 800 x 1.5 + 50
        {1000, 200, 0, 0, 50, 1.5f, 2, 0, 2500},     // layers multiply the rounded value
        {1000, 200, 0, 0, 50, 1.5f, 2, 0.2f, 3000},  // then the group's factor
        {105, 100, 0, 0, 0, 0.5f, 1, 0, 2},          // 2.5 goes to the even 2
        {107, 100, 0, 0, 0, 0.5f, 1, 0, 4},          // 3.5 goes to the even 4
        {1000, 0, 5000, 0, 0, 1, 1, 0, 1500},        // ratio 1 + 0.5
        {1000, 0, 5000, 2000, 0, 1, 1, 0, 1300},     // ratio 1 + 0.5 - 0.2
        {1000, 0, 0, 30000, 0, 1, 1, 0, 1},          // the ratio stops at 0, the hit at 1
    };
    float groupAdd = 0;
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.attack << " against " << c.defence << " x" << c.layers);
        setAttr(car(), attack, c.attack);
        setAttr(car(), damageBonus, c.bonus);
        setAttr(*monster, defence, c.defence);
        setAttr(*monster, relief, c.relief);
        // setSkillDmg() adds to what the group already has, so the difference from the last case
        // is passed: +0.2 for the fourth case, -0.2 for the fifth.
        car().attrData->setSkillDmg(skill->groupId, c.groupAdd - groupAdd);
        groupAdd = c.groupAdd;
        const float hpBefore = monster->hp();

        const HitResult hit = hitMonster(c.fixed, c.percent, c.layers);
        EXPECT_EQ(hit.type, BattleConst::damage_normal);
        EXPECT_FLOAT_EQ(hit.amount, c.damage);
        EXPECT_EQ(hit.other, &car());
        EXPECT_FLOAT_EQ(hpBefore - monster->hp(), c.damage);
        EXPECT_EQ(car().tempUseValue.other, monster);
    }
}

TEST_F(FormulaTest, DamageOfHugeAttackAndManyLayersSaturatesInsteadOfWrapping) {
    setAttr(car(), attack, 2000000000);
    // Five layers of 2000000000 make 10000000000, far above the 2147483647 that an int32_t holds.
    const HitResult hit = hitMonster(0, 1, 5);
    EXPECT_FLOAT_EQ(hit.amount, static_cast<float>(std::numeric_limits<int32_t>::max()));
    EXPECT_LE(monster->hp(), 0);
}

TEST_F(FormulaTest, DrawsDecideLuckCritAndInstantKill) {
    struct Case {
        const char* name;
        int luck, crit, critDmg, toughness, seckill;
        int type;
        float damage;
    };
    const Case cases[] = {
        {"plain", 0, 0, 0, 0, 0, BattleConst::damage_normal, 1000},
        {"crit", 0, 10000, 5000, 0, 0, BattleConst::damage_baoji, 2500},  // 2 + 0.5
        {"toughness cancels the crit", 0, 10000, 5000, 10000, 0, BattleConst::damage_normal, 1000},
        {"lucky", 10000, 0, 0, 0, 0, BattleConst::damage_luck, 3000},  // "battleLuckCritValue" 3
        {"lucky crit", 10000, 10000, 0, 0, 0, BattleConst::damage_baoji, 6000},
        {"instant kill", 0, 0, 0, 0, 10000, BattleConst::damage_normal, 1000000},  // the monster's max hp
    };
    // With no defence on the monster, a plain hit does 1000. Luck triples it and a crit without
    // bonus doubles it, so both together give 1000 x 3 x 2 = 6000, reported as a crit.
    setAttr(car(), attack, 1000);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        setAttr(car(), luck, c.luck);
        setAttr(car(), crit, c.crit);
        setAttr(car(), critDmg, c.critDmg);
        setAttr(car(), seckill, c.seckill);
        setAttr(*monster, toughness, c.toughness);
        const int drawsBefore = draws();

        const HitResult hit = hitMonster(0, 1);
        EXPECT_EQ(hit.type, c.type);
        EXPECT_FLOAT_EQ(hit.amount, c.damage);
        EXPECT_EQ(draws() - drawsBefore, 3);  // luck, crit and instant kill, whatever the chances
        // The instant kill has to stay last in the table, since it ends the loop: a case placed
        // after it would not run.
        if (monster->hp() <= 0) break;
    }
}

TEST_F(FormulaTest, AnEnemyDrawsTwiceAndNeverKillsOutright) {
    setAttr(*monster, attack, 300);
    // With both chances certain, a hit that honoured them would show as another type or as the
    // car's max hp of 1000.
    setAttr(*monster, seckill, 10000);
    setAttr(*monster, luck, 10000);
    const auto monsterSkill = giveSkill(*monster, "99000");
    const auto monsterEffect = effectOf(*monsterSkill, "99000");
    const int drawsBefore = draws();

    BattleFormulaTrigger::damage(*monster, car(), *monsterEffect, 0, 1, nullptr);
    EXPECT_EQ(draws() - drawsBefore, 2);
    EXPECT_EQ(car().tempBeUsedValue.type, BattleConst::damage_normal);  // no luck for enemies
    EXPECT_FLOAT_EQ(car().tempBeUsedValue.amount, 300);                 // nor instant kills on the car
}

TEST_F(FormulaTest, TheFurvexModeSparesTheCarAndBossesAreNeverKilledOutright) {
    setAttr(*monster, attack, 300);
    const auto monsterEffect = effectOf(*giveSkill(*monster, "99000"), "99000");
    // With the schedule at 1 the enemy's hit comes to 0, past the usual minimum of 1. It is set
    // back before the boss's part.
    car().currentKillFurvexSchedule = 1;
    BattleFormulaTrigger::damage(*monster, car(), *monsterEffect, 0, 1, nullptr);
    EXPECT_FLOAT_EQ(car().tempBeUsedValue.amount, 0);  // not even the least a hit does
    car().currentKillFurvexSchedule = 0;

    InstanceLogical& boss = spawnMonster(0, 200000, bossId);
    setAttr(car(), seckill, 10000);
    setAttr(car(), attack, 1000);
    BattleFormulaTrigger::damage(car(), boss, *effect, 0, 1, nullptr);
    EXPECT_FLOAT_EQ(boss.tempBeUsedValue.amount, 1000);
}

TEST_F(FormulaTest, AYellowGroupMarksEveryHitAndAFrozenEnemyTakesAnExtraHit) {
    setAttr(car(), attack, 1000);
    const auto yellow = effectOf(*giveSkill(car(), "70901"), "99000");
    BattleFormulaTrigger::damage(car(), *monster, *yellow, 0, 1, nullptr);
    EXPECT_EQ(monster->tempBeUsedValue.type, BattleConst::damage_yellow);

    const auto freezing = effectOf(*giveSkill(car(), "70902"), "99000");
    const float hpBefore = monster->hp();
    BattleFormulaTrigger::damage(car(), *monster, *freezing, 0, 1, nullptr);
    EXPECT_FLOAT_EQ(hpBefore - monster->hp(), 1000);  // not frozen yet

    auto freeze = std::make_shared<BattleBuffData>("71005");
    freeze->setData(car(), *freezing, 1);
    monster->insterOneBuff(freeze);
    // The hp is compared rather than tempBeUsedValue, since the extra 500 is a hit of its own
    // beside the 1000.
    const float frozenHp = monster->hp();
    BattleFormulaTrigger::damage(car(), *monster, *freezing, 0, 1, nullptr);
    EXPECT_FLOAT_EQ(frozenHp - monster->hp(), 1500);  // and half of it again: "battleBingDongExtraDamageRatio"
}

TEST_F(FormulaTest, DamageByAttributeTakesNoDrawAndIgnoresFixedAndPercent) {
    setAttr(car(), damageBonus, 5000);
    const int drawsBefore = draws();
    // The 2 reads the attribute from the unit that is hit: the car's own max hp of 1000 would give
    // 1500. The amount is not cut to the monster's 1000000 hp.
    BattleFormulaTrigger::dmgByAttr(car(), *monster, *effect, 2, AttrId(maxHp), nullptr);
    EXPECT_EQ(draws(), drawsBefore);
    EXPECT_FLOAT_EQ(monster->tempBeUsedValue.amount, 1500000);  // the monster's max hp x 1.5
}

TEST_F(FormulaTest, LifestealHealsTheAttackerByAShareOfTheDamage) {
    setAttr(car(), attack, 1000);
    setAttr(car(), lifesteal, 2500);
    // A car at full hp would hide the heal; from 100 there is room for the 250.
    car().setHp(100);
    hitMonster(0, 1);
    EXPECT_FLOAT_EQ(car().hp(), 350);  // floor(0.25 x 1000)
}

// The base is the first cell plus a share, the second cell in ten-thousandths, of an attribute.
// That is the healer's attack, unless a row of three cells names one of the target's; in a row of
// four the third cell is passed over. The base is multiplied by 1 + done, 1 + taken and 1 + done +
// taken, so 2000 and 1000 give 100 x 1.2 x 1.1 x 1.3 = 171.6.
TEST_F(FormulaTest, HealsCountTheBonusesTwiceAndDrawOnceForTheCrit) {
    struct Case {
        std::vector<int> row;
        int healerDone, targetTaken, crit;
        int type;
        float amount;
    };
    // The car heals itself: attack 100, max hp 1000.
    const Case cases[] = {
        {{100, 0}, 0, 0, 0, BattleConst::damage_normal, 100},
        {{100, 0}, 2000, 0, 0, BattleConst::damage_normal, 144},        // 100 x 1.2 x 1.2
        {{100, 0}, 2000, 1000, 0, BattleConst::damage_normal, 171.6f},  // 100 x 1.1 x 1.2 x 1.3
        {{0, 5000, 3}, 0, 0, 0, BattleConst::damage_normal, 500},       // half the target's max hp
        {{0, 5000}, 0, 0, 0, BattleConst::damage_normal, 50},           // half the healer's attack
        {{0, 5000, 1, 9}, 0, 0, 0, BattleConst::damage_normal, 50},     // four cells: still the attack
        {{10, 10000, 9}, 0, 0, 0, BattleConst::damage_normal, 10},      // an unknown source measures nothing
        {{100, 0}, 0, 0, 10000, BattleConst::damage_baoji, 200},        // crit damage 2 + 0
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.row.size() << " cells, healing " << c.healerDone);
        effect->skillLogicalParams = {c.row};
        setAttr(car(), healingDone, c.healerDone);
        setAttr(car(), healingTaken, c.targetTaken);
        setAttr(car(), crit, c.crit);
        const int drawsBefore = draws();

        BattleFormulaTrigger::trit(car(), car(), *skill, *effect, 1);
        EXPECT_EQ(draws() - drawsBefore, 1);
        EXPECT_EQ(car().tempBeUsedValue.type, c.type);
        EXPECT_NEAR(car().tempBeUsedValue.amount, c.amount, 0.001);
    }
}

TEST_F(FormulaTest, ATooShortRowHealsNothingAndSaysSo) {
    effect->skillLogicalParams = {{100}};
    car().setHp(100);
    // The length of the row is checked before the crit is drawn, so a short row takes no random
    // number.
    const int drawsBefore = draws();
    BattleFormulaTrigger::trit(car(), car(), *skill, *effect, 1);
    EXPECT_FLOAT_EQ(car().hp(), 100);
    EXPECT_EQ(draws(), drawsBefore);
    EXPECT_THAT(takeErrors(), testing::ElementsAre(testing::HasSubstr("cfgError")));
}

}  // namespace
}  // namespace cb
