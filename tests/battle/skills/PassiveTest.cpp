#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "battle/BattleFixture.h"
#include "battle/skills/BattleFormulaTrigger.h"
#include "battle/skills/PassiveSkillData.h"
#include "battle/skills/SkillActionTrigger.h"
#include "battle/skills/SkillTools.h"

namespace cb {
namespace {

using namespace skilltest;
using testing::ElementsAre;
using testing::HasSubstr;

constexpr int attack = 1, passiveBonus = 71;

constexpr std::string_view passiveRows = R"({
    "79001": {"effectType": 1, "opportunity": 13, "logicalParams": [["79101", "0"]]},
    "79002": {"effectType": 1, "opportunity": 13, "cdTime": 1000, "logicalParams": [["79101", "0"]]},
    "79011": {"effectType": 11, "opportunity": 5, "logicalParams": [["79102", "0"]]},
    "79010": {"effectType": 10, "opportunity": 6, "logicalParams": [["1", "100", "0"]]},
    "79103": {"effectType": 103, "opportunity": 2, "logicalParams": [["1", "100", "0", "4", "2", "2001"]]}
})";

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
        setRows("Buff",
                R"({"79201": {"logicType": 17, "existTime": "-1", "maxLayer": 0, "logicParams": [["79202"]]}})");
        enterBattle();
        step();
        monster = &spawnMonster(0, 300000);
        skill = giveSkill(car(), "99000");
    }

    std::shared_ptr<PassiveSkillData> addPassive(InstanceLogical& unit, std::string_view id) {
        auto passive = battle().objControler->createPassiveSkill(id, 1, unit);
        unit.passiveSkills.push_back(passive);
        return passive;
    }

    /// One plain hit of 1 point, from the other side.
    void hitOnce(InstanceLogical& attacker, InstanceLogical& defender) {
        const auto effect = effectOf(*giveSkill(attacker, "99000"), "99000");
        BattleFormulaTrigger::damage(attacker, defender, *effect, 1, 0, nullptr);
    }

    InstanceLogical* monster = nullptr;
    std::shared_ptr<BattleSkillData> skill;
};

TEST_F(PassiveTest, APassiveThatSetsItselfOffStopsAfter99RunsInAFrame) {
    addPassive(car(), "79001");  // each hit on the car makes the car hit itself
    hitOnce(*monster, car());
    EXPECT_FLOAT_EQ(car().hp(), 1000 - 1 - 99);
    EXPECT_THAT(takeErrors(), ElementsAre(HasSubstr("passiveError")));
}

TEST_F(PassiveTest, ACooldownKeepsAPassiveQuietAndEnemiesRunNone) {
    addPassive(car(), "79002");
    hitOnce(*monster, car());
    EXPECT_FLOAT_EQ(car().hp(), 1000 - 1 - 1);

    addPassive(*monster, "79001");
    const float before = monster->hp();
    hitOnce(car(), *monster);
    EXPECT_FLOAT_EQ(before - monster->hp(), 1);
}

TEST_F(PassiveTest, AReplacingPassiveRunsItsEffectsInsteadAtTheSameTargets) {
    addPassive(car(), "79011");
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
    SkillActionTrigger::checkSkillAction(car(), *effectOf(*skill, "79104"), &targets);
    EXPECT_FLOAT_EQ(firstHp - monster->hp(), 200);
    EXPECT_FLOAT_EQ(secondHp - second.hp(), 100);
    EXPECT_EQ(attr(car(), attack), 100);
}

TEST_F(PassiveTest, AGlobalPassiveTakesBackExactlyWhatItGave) {
    const auto passive = battle().objControler->createPassiveSkill("79103", 1, car());
    setAttr(car(), passiveBonus, 5000);  // the owner's bonus enlarges the gift by half
    ASSERT_TRUE(battle().insterGlobalPassive(*passive));
    EXPECT_EQ(attr(*monster, attack), 10 + 150);

    InstanceLogical& later = spawnMonster(20000, 300000);
    EXPECT_EQ(attr(later, attack), 10 + 150);

    setAttr(car(), passiveBonus, 0);  // what was given is taken back, not what would be given now
    battle().clearOnePassiveAttr(*passive);
    EXPECT_EQ(attr(*monster, attack), 10);
    EXPECT_EQ(attr(later, attack), 10);
}

TEST_F(PassiveTest, AnEffectThatSetsItselfOffAtOnceIsStoppedAndReported) {
    // The buff runs the effect that gives the buff again, at once.
    RoleList self{&car()};
    SkillActionTrigger::checkSkillAction(car(), *effectOf(*skill, "79202"), &self);
    step();
    EXPECT_THAT(takeErrors(), ElementsAre(HasSubstr("triggers itself without end")));
}

}  // namespace
}  // namespace cb
