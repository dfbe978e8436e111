/*
 * Runs skill effects through SkillActionTrigger::checkSkillAction and follows who is hit, what a
 * failed condition holds back and when passives fire. The fixture puts two monsters at different
 * distances and gives the effects small fixed damage, so lost hp tells which effect reached whom.
 * Targets can come from the list passed in, the effect's own rule, the effect before it or the
 * cast's tempChooseArr; a null list leaves the choice to the effect.
 */
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "battle/BattleFixture.h"
#include "battle/skills/SkillActionTrigger.h"
#include "battle/skills/SkillTools.h"

namespace cb {
namespace {

using namespace skilltest;
using testing::ElementsAre;
using testing::HasSubstr;

/// Slot bonuses stand for the passives having run: each passive writes its own slot.
constexpr std::string_view passiveRows = R"({
    "82005": {"effectType": 12, "opportunity": 5, "logicalParams": [["1", "5"]]},
    "82006": {"effectType": 12, "opportunity": 6, "logicalParams": [["2", "6"]]},
    "82008": {"effectType": 12, "opportunity": 8, "logicalParams": [["3", "8"]]},
    "82101": {"effectType": 5, "opportunity": 6, "logicalParams": [["82103", "1000"]]},
    "82102": {"effectType": 1, "opportunity": 6, "logicalParams": [["82103", "1000"]]}
})";

// 82001 and 82103 choose by a target rule, 82002 has target -1, 82003 names no target, and 82004
// is 82003 behind a condition. The first parameter is the damage: 2 points for 82103 and 1 for the
// others, so sums of losses can be told apart.
constexpr std::string_view effectRows = R"({
    "82001": {"logicType": 1, "numId": "99000", "target": 82001, "logicParams": [["1", "0"]]},
    "82002": {"logicType": 1, "numId": "99000", "target": -1, "logicParams": [["1", "0"]]},
    "82003": {"logicType": 1, "numId": "99000", "logicParams": [["1", "0"]]},
    "82004": {"logicType": 1, "numId": "99000", "logicParams": [["1", "0"]], "condition": [[82900]]},
    "82103": {"logicType": 1, "numId": "99000", "target": 82001, "logicParams": [["2", "0"]]}
})";

class SkillRoadTest : public BattleFixture {
protected:
    void SetUp() override {
        BattleFixture::SetUp();
        setRows("PassiveSkill", passiveRows);
        setRows("SkillEffect", effectRows);
        setRows("Condition", R"({"82900": {"type": 2, "params": [["1", "9000"]]}})");  // above 90 % hp
        setRows("Target",
                R"({"82001": {"targetRange": 4, "targetGroup": 2, "targetChoose": [[7]], "targetNumber": 1}})");
        // 82000 runs an effect with its own rule and then an inheriting one. 82010 opens with the
        // inheriting one, so no earlier effect can supply its targets.
        setRows("Skill", R"({"82000": {"group": 82000, "target": 99000,
                                       "skillEffect": [["82001", 0, 1, 0, 0], ["82002", 0, 1, 0, 0]]},
                             "82010": {"group": 82010, "target": 99000, "skillEffect": [["82002", 0, 1, 0, 0]]}})");
        enterBattle();
        step();
        near = &spawnMonster(0, 100000);
        far = &spawnMonster(0, 300000);
    }

    // Counts from 100, the hp a spawned monster starts with, so it is meant for the monsters and
    // not for the car, whose hp one test raises to 1000.
    float lost(const InstanceLogical& unit) const { return 100 - unit.hp(); }

    InstanceLogical* near = nullptr;
    InstanceLogical* far = nullptr;
};

TEST_F(SkillRoadTest, AnEffectWithoutTargetsOfItsOwnTakesThoseOfTheEffectBeforeOrOfTheCast) {
    const auto skill = giveSkill(car(), "82000");
    skill->tempChooseArr = {far};  // chosen at the cast
    // The effects run in list order because the second takes its targets from the first. The near
    // monster loses 1 to 82001 and 1 to 82002; the far one stays whole although the cast chose it.
    for (const auto& effect : skill->skillActionArr) SkillActionTrigger::checkSkillAction(car(), *effect, nullptr);
    EXPECT_FLOAT_EQ(lost(*near), 2);  // its own rule, then inherited
    EXPECT_FLOAT_EQ(lost(*far), 0);

    SkillActionTrigger::checkSkillAction(car(), *effectOf(*skill, "82003"), nullptr);
    EXPECT_FLOAT_EQ(lost(*far), 1);  // the cast's targets

    far->setHp(0);
    SkillActionTrigger::checkSkillAction(car(), *effectOf(*skill, "82003"), nullptr);
    // Its hp already stands at 0, so the hit is read from this counter instead.
    EXPECT_EQ(far->diedBeHitNums, 1);  // the cast's targets still, though dead
}

TEST_F(SkillRoadTest, TheFirstEffectInheritsTheCastsTargetsAndSaysSoWhenThereAreNone) {
    const auto skill = giveSkill(car(), "82010");
    skill->tempChooseArr = {far};
    SkillActionTrigger::checkSkillAction(car(), *skill->skillActionArr[0], nullptr);
    EXPECT_FLOAT_EQ(lost(*far), 1);

    // With no cast targets either, the effect hits nobody and logs one error; the far monster
    // keeps the single loss from before.
    skill->tempChooseArr.clear();
    SkillActionTrigger::checkSkillAction(car(), *skill->skillActionArr[0], nullptr);
    EXPECT_FLOAT_EQ(lost(*far), 1);
    EXPECT_THAT(takeErrors(), ElementsAre(HasSubstr("SkillActionTrigger")));
}

TEST_F(SkillRoadTest, AnEffectWhoseConditionsFailGivesNoEnergyAndRaisesNoEvents) {
    // Each passive leaves its own number in its own slot. Slots count from 1 in the rows and from
    // 0 in getPassiveSkillDmg: 82006 writes 6 to slot 2, which is read back as index 1.
    for (const char* id : {"82005", "82006", "82008"}) {
        car().passiveSkills.push_back(battle().objControler->createPassiveSkill(id, 1, car()));
    }
    // With this set, 500 hp fails the 90 % condition below and 1000 hp meets it.
    setAttr(car(), 302, 1000);
    car().energy = 0;
    const auto skill = giveSkill(car(), "82010");
    const SkillActionTiming givesEnergy{.resumeEnergy = 7};
    // Built directly, because effectOf has no parameter for the timing that carries the energy.
    const auto effect = std::make_shared<SkillActionData>("82004", car(), *skill, givesEnergy);
    const RoleList targets{near};
    AttributeExtendData& sheet = *car().attrData;

    // The failing run has to come first: the zeros for events 6 and 8 can be checked only before a
    // passing run fills those slots.
    car().setHp(500);
    SkillActionTrigger::checkSkillAction(car(), *effect, &targets);
    EXPECT_FLOAT_EQ(car().energy, 0);
    EXPECT_FLOAT_EQ(lost(*near), 0);
    EXPECT_EQ(sheet.getPassiveSkillDmg(0), 5);  // event 5 comes before the conditions
    EXPECT_EQ(sheet.getPassiveSkillDmg(1), 0);
    EXPECT_EQ(sheet.getPassiveSkillDmg(2), 0);

    car().setHp(1000);
    SkillActionTrigger::checkSkillAction(car(), *effect, &targets);
    EXPECT_FLOAT_EQ(car().energy, 7);
    EXPECT_FLOAT_EQ(lost(*near), 1);
    EXPECT_EQ(sheet.getPassiveSkillDmg(1), 6);
    EXPECT_EQ(sheet.getPassiveSkillDmg(2), 8);
}

TEST_F(SkillRoadTest, APassiveFiresAtTheEventsUnitsAtOnceAndOtherwiseAfterItsDelay) {
    struct Case {
        const char* passive;
        int immediate, delayed;  // what the monsters have lost at once, and 60 frames on
    };
    // Both fire 82103 (2 points at the nearest, who may have changed by then) with a delay of a second.
    const Case cases[] = {{"82101", 1 + 2, 1 + 2}, {"82102", 1, 1 + 2}};
    const auto skill = giveSkill(car(), "82010");
    for (const Case& c : cases) {
        SCOPED_TRACE(c.passive);
        // Both cases share the monsters, so hp is restored to bring the losses back to 0.
        near->setHp(100);
        far->setHp(100);
        // assign leaves exactly one passive, so the one of the previous case can't fire as well.
        car().passiveSkills.assign(1, battle().objControler->createPassiveSkill(c.passive, 1, car()));
        const RoleList targets{near};
        // The hit costs the near monster 1 and sets off the passive. 82101 adds its 2 points at
        // once, 3 in all; 82102 waits for its 1000 ms, so only 1 is lost at first.
        SkillActionTrigger::checkSkillAction(car(), *effectOf(*skill, "82003"), &targets);
        EXPECT_FLOAT_EQ(lost(*near) + lost(*far), c.immediate);
        // 60 frames make up the 1000 ms. The delayed passive lands within them, and the immediate
        // one must not fire a second time.
        step(60);
        EXPECT_FLOAT_EQ(lost(*near) + lost(*far), c.delayed);
    }
}

}  // namespace
}  // namespace cb
