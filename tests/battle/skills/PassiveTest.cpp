/*
 * Checks what sets passives off and what they change: extra hits, effects run in place of others,
 * attributes lent for one hit, and attributes given to the monsters on the field. SetUp() loads
 * the rows, in which ids refer to one another across the passive, effect and buff tables. A test
 * then attaches a passive to a unit and provokes it by a hit, by an effect or by raising the
 * opportunity directly. Attributes lent in that last way stay until clearTempAttr(), so the loop
 * over such cases clears them each time.
 */
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "battle/BattleFixture.h"
#include "battle/skills/BattleBuffData.h"
#include "battle/skills/BattleFormulaTrigger.h"
#include "battle/skills/ConditionTrigger.h"
#include "battle/skills/PassiveSkillData.h"
#include "battle/skills/SkillActionTrigger.h"
#include "battle/skills/SkillTools.h"

namespace cb {
namespace {

using namespace skilltest;
using testing::ElementsAre;
using testing::HasSubstr;

constexpr int attack = 1, passiveBonus = 71;

// The rows with opportunity 20 are the ones raised by hand, as opportunity_ongetprop. 79001 and
// 79002 differ in the cooldown alone, so their tests show what the cooldown does.
constexpr std::string_view passiveRows = R"({
    "79001": {"effectType": 1, "opportunity": 13, "logicalParams": [["79101", "0"]]},
    "79002": {"effectType": 1, "opportunity": 13, "cdTime": 1000, "logicalParams": [["79101", "0"]]},
    "79011": {"effectType": 11, "opportunity": 5, "logicalParams": [["79102", "0"]]},
    "79010": {"effectType": 10, "opportunity": 6, "logicalParams": [["1", "100", "0"]]},
    "79204": {"effectType": 4, "opportunity": 20, "logicalParams": [["300"]]},
    "79206": {"effectType": 6, "opportunity": 20, "logicalParams": [["1", "79201", "11"], ["2", "17", "22"]]},
    "79207": {"effectType": 7, "opportunity": 20, "logicalParams": [["70"]]},
    "79208": {"effectType": 8, "opportunity": 20, "logicalParams": [["80"]]},
    "79209": {"effectType": 9, "opportunity": 20, "logicalParams": [["90"]]},
    "79212": {"effectType": 12, "opportunity": 20, "logicalParams": [["2", "500"]]},
    "79214": {"effectType": 14, "opportunity": 20, "logicalParams": [["1", "100", "0", "30"]]},
    "79299": {"effectType": 99, "opportunity": 20},
    "79103": {"effectType": 103, "opportunity": 2, "logicalParams": [["1", "100", "0", "4", "2", "2001"]]}
})";

// Target 99002 is the caster itself: 79101 makes the car hit itself, and 79102 would heal the car
// if no targets were given. 79202 gives buff 79201, and that buff runs 79202 again, which closes
// the loop of the last test.
constexpr std::string_view effectRows = R"({
    "79100": {"logicType": 1, "numId": "99000", "target": 99000, "logicParams": [["50", "0"]]},
    "79101": {"logicType": 1, "numId": "99000", "target": 99002, "logicParams": [["1", "0"]]},
    "79102": {"logicType": 2, "numId": "99000", "target": 99002, "logicParams": [["20", "0"]]},
    "79104": {"logicType": 1, "numId": "99000", "logicParams": [["0", "10000"]]},
    "79202": {"logicType": 5, "numId": "99000", "target": 99002, "logicParams": [["79201", "1"]]}
})";

class PassiveTest : public BattleFixture {
protected:
    void SetUp() override {
        BattleFixture::SetUp();
        setRows("PassiveSkill", passiveRows);
        setRows("SkillEffect", effectRows);
        setRows("Buff", R"({"79201": {"logicType": 17, "existTime": "-1", "maxLayer": 0, "logicParams": [["79202"]]},
                            "79301": {"logicType": 3, "existTime": "-1"}})");
        enterBattle();
        step();
        monster = &spawnMonster(0, 300000);
        skill = giveSkill(car(), "99000");
    }

    // Creating a passive does not attach it; it answers to the unit's hits and effects once it is
    // in the unit's list.
    std::shared_ptr<PassiveSkillData> addPassive(InstanceLogical& unit, std::string_view id) {
        auto passive = battle().objControler->createPassiveSkill(id, 1, unit);
        unit.passiveSkills.push_back(passive);
        return passive;
    }

    /// One plain hit of 1 point, from the other side.
    void hitOnce(InstanceLogical& attacker, InstanceLogical& defender) {
        const auto effect = effectOf(*giveSkill(attacker, "99000"), "99000");
        // Fixed 1 and percent 0 keep the attack out of the result, so lost hp counts hits.
        BattleFormulaTrigger::damage(attacker, defender, *effect, 1, 0, nullptr);
    }

    InstanceLogical* monster = nullptr;
    std::shared_ptr<BattleSkillData> skill;
};

TEST_F(PassiveTest, APassiveThatSetsItselfOffStopsAfter99RunsInAFrame) {
    addPassive(car(), "79001");  // each hit on the car makes the car hit itself
    hitOnce(*monster, car());
    // The monster's hit takes 1 and starts the chain; each hit of the car on itself takes 1 more
    // until the 99 runs are used up: 1000 - 1 - 99 = 900.
    EXPECT_FLOAT_EQ(car().hp(), 1000 - 1 - 99);
    EXPECT_THAT(takeErrors(), ElementsAre(HasSubstr("passiveError")));
}

TEST_F(PassiveTest, ACooldownKeepsAPassiveQuietAndEnemiesRunNone) {
    addPassive(car(), "79002");
    hitOnce(*monster, car());
    EXPECT_FLOAT_EQ(car().hp(), 1000 - 1 - 1);

    // The passive without a cooldown goes on the monster, where it would run again and again if
    // enemies ran passives; a loss of 1 shows that it did not run.
    addPassive(*monster, "79001");
    const float before = monster->hp();
    hitOnce(car(), *monster);
    EXPECT_FLOAT_EQ(before - monster->hp(), 1);
}

TEST_F(PassiveTest, AReplacingPassiveRunsItsEffectsInsteadAtTheSameTargets) {
    addPassive(car(), "79011");
    // The car starts at 500 so that a heal of 20 sent to it would show, and the monster's 50 hp
    // would be gone if effect 79100 ran as written.
    car().setHp(500);
    monster->setHp(50);
    RoleList targets{monster};
    SkillActionTrigger::checkSkillAction(car(), *effectOf(*skill, "79100"), &targets);
    EXPECT_FLOAT_EQ(monster->hp(), 50 + 20);  // healed, not hit for 50
    EXPECT_FLOAT_EQ(car().hp(), 500);         // the heal's own target rule gave way to the given targets
}

TEST_F(PassiveTest, AOneShotAttributeReachesTheFirstTargetOnly) {
    addPassive(car(), "79010");  // attack + 100 before each effect
    InstanceLogical& second = spawnMonster(20000, 300000);
    for (InstanceLogical* target : {monster, &second}) {
        setAttr(*target, 3, 1000);
        target->setHp(1000);
    }
    const float firstHp = monster->hp(), secondHp = second.hp();
    RoleList targets{monster, &second};
    // The attack of 100 is raised to 200 for the first target, the bonus is spent by that hit, and
    // the second target meets 100 again.
    SkillActionTrigger::checkSkillAction(car(), *effectOf(*skill, "79104"), &targets);
    EXPECT_FLOAT_EQ(firstHp - monster->hp(), 200);
    EXPECT_FLOAT_EQ(secondHp - second.hp(), 100);
    EXPECT_EQ(attr(car(), attack), 100);
}

// 79214 gives 100, then 30 less at each use, and stops at 0 instead of going to -20. Its cases
// depend on their order: the count goes on although the passive is created again and the temporary
// attributes are cleared in between.
TEST_F(PassiveTest, OneShotAndBonusPassivesChangeWhatTheNextHitReads) {
    struct Case {
        const char* passive;
        int attrId, added;
    };
    // Raised by hand with the buff of a type-17 buff in its third place.
    const Case cases[] = {
        {"79204", 51, 300}, {"79206", 51, 11}, {"79207", 51, 70}, {"79208", 54, 80}, {"79209", 52, 90},
        {"79214", 1, 100},  {"79214", 1, 70},  {"79214", 1, 40},  {"79214", 1, 10},  {"79214", 1, 0},  // dwindling
    };
    // This buff fits both rows of 79206, by its id 79201 and by its type 17, yet 11 is added and
    // not 33: the first row that fits is the one used.
    const auto buff = std::make_shared<BattleBuffData>("79201");
    AttributeExtendData& sheet = *car().attrData;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.passive);
        // Replaces all the car's passives, so that none from an earlier case answers as well.
        car().passiveSkills.assign(1, battle().objControler->createPassiveSkill(c.passive, 1, car()));
        const int before = attr(car(), c.attrId);
        ConditionTrigger::onOpportunityByInstance(ConditionTrigger::opportunity_ongetprop, car(), {{}, {}, buff});
        EXPECT_EQ(attr(car(), c.attrId) - before, c.added);
        sheet.clearTempAttr();
        EXPECT_EQ(attr(car(), c.attrId), before);
    }

    const auto other = std::make_shared<BattleBuffData>("79301");  // matched by neither id nor type
    car().passiveSkills.assign(1, battle().objControler->createPassiveSkill("79206", 1, car()));
    ConditionTrigger::onOpportunityByInstance(ConditionTrigger::opportunity_ongetprop, car(), {{}, {}, other});
    EXPECT_EQ(attr(car(), 51), 0);

    car().passiveSkills.assign(1, battle().objControler->createPassiveSkill("79212", 1, car()));
    ConditionTrigger::onOpportunityByInstance(ConditionTrigger::opportunity_ongetprop, car(), {});
    EXPECT_EQ(sheet.getPassiveSkillDmg(1), 500);  // slot 2

    car().passiveSkills.assign(1, battle().objControler->createPassiveSkill("79299", 1, car()));
    ConditionTrigger::onOpportunityByInstance(ConditionTrigger::opportunity_ongetprop, car(), {});
    EXPECT_THAT(takeErrors(), ElementsAre(HasSubstr("PassiveSkillCfgError")));
}

TEST_F(PassiveTest, AGlobalPassiveTakesBackExactlyWhatItGave) {
    const auto passive = battle().objControler->createPassiveSkill("79103", 1, car());
    setAttr(car(), passiveBonus, 5000);  // the owner's bonus enlarges the gift by half
    ASSERT_TRUE(battle().insterGlobalPassive(*passive));
    EXPECT_EQ(attr(*monster, attack), 10 + 150);

    InstanceLogical& later = spawnMonster(20000, 300000);
    EXPECT_EQ(attr(later, attack), 10 + 150);

    setAttr(car(), passiveBonus, 0);  // what was given is taken back, not what would be given now
    // Working the gift out again would now take 100 from the 160 and leave 60.
    battle().clearOnePassiveAttr(*passive);
    EXPECT_EQ(attr(*monster, attack), 10);
    EXPECT_EQ(attr(later, attack), 10);
}

TEST_F(PassiveTest, AnEffectThatSetsItselfOffAtOnceIsStoppedAndReported) {
    // The buff runs the effect that gives the buff again, at once.
    RoleList self{&car()};
    SkillActionTrigger::checkSkillAction(car(), *effectOf(*skill, "79202"), &self);
    step();
    // One error is expected for the whole loop, not one for each round of it.
    EXPECT_THAT(takeErrors(), ElementsAre(HasSubstr("triggers itself without end")));
}

}  // namespace
}  // namespace cb
