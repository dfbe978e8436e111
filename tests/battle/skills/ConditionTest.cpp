/*
 * Checks the conditions that decide whether a skill event may go on: what each kind asks, how ids
 * and rows combine, how numbers compare, and what faulty input does. passes() asks as the car,
 * with an optional event, and buffOn() puts a given number of layers of one buff on a unit. An
 * event carries the affected units, an effect, an object such as a buff or a dead unit, and a
 * number such as the reason a buff ended. Chances and hp ratios count in ten-thousandths, so 10000
 * is certain and 5000 is half.
 */
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "battle/BattleFixture.h"
#include "battle/skills/BattleBuffData.h"
#include "battle/skills/BuffTrigger.h"
#include "battle/skills/ConditionTrigger.h"
#include "battle/skills/SkillTools.h"
#include "battle/world/BattleStatisticsControler.h"

namespace cb {
namespace {

using namespace skilltest;

/// One condition of each kind that the cases below ask about; 80000 + type, then variants.
constexpr std::string_view conditionRows = R"({
    "80011": {"type": 1, "params": [["10000"]]},
    "80012": {"type": 1, "params": [["0"]]},
    "80021": {"type": 2, "params": [["2", "5000"]]},
    "80031": {"type": 3, "params": [["4", "9000"]]},
    "80051": {"type": 5},
    "80061": {"type": 6},
    "80091": {"type": 9, "params": [["80900", "4", "2"]]},
    "80101": {"type": 10, "params": [["80900"]]},
    "80131": {"type": 13, "params": [["80900"]]},
    "80161": {"type": 16, "params": [["80900", "3"]]},
    "80162": {"type": 16, "params": [["80900"]]},
    "80171": {"type": 17, "params": [["2", "3"]]},
    "80172": {"type": 17, "params": [["1", "3"]]},
    "80191": {"type": 19, "params": [["2", "1"]]},
    "80201": {"type": 20, "params": [["1", "1"]]},
    "80202": {"type": 20, "params": [["1"]]},
    "80231": {"type": 23, "params": [["0", "3"]]},
    "80241": {"type": 24, "params": [["11"]]},
    "80261": {"type": 26, "params": [["7", "1", "1"]]},
    "80991": {"type": 99}
})";

class ConditionTest : public BattleFixture {
protected:
    void SetUp() override {
        BattleFixture::SetUp();
        setRows("Condition", conditionRows);
        // A maxLayer of 9 leaves room for the 3 layers stacked below, so the layer conditions see
        // the full count.
        setRows("Buff", R"({"80900": {"logicType": 12, "existTime": "-1", "maxLayer": 9}})");
        enterBattle();
        step();
        monster = &spawnMonster(0, 300000);
        skill = giveSkill(car(), "99000");
        effect = effectOf(*skill, "99000");
    }

    // Rows are alternatives, while the ids inside one row must all hold: {{a}, {b}} means a or b,
    // {{a, b}} means a and b.
    bool passes(const IntArr2& rows, const EventParams& event = {}) {
        return ConditionTrigger::checkOneOpportunity(car(), *skill, rows, event);
    }

    // The car is the caster whoever the holder is. The attached object itself is returned, so that
    // a test can name it in an event about that buff.
    std::shared_ptr<BattleBuffData> buffOn(InstanceLogical& holder, int layers) {
        auto buff = std::make_shared<BattleBuffData>("80900");
        buff->setData(car(), *effect, layers);
        BuffTrigger::setOneBuff(car(), holder, *effect, buff);
        return buff;
    }

    InstanceLogical* monster = nullptr;
    std::shared_ptr<BattleSkillData> skill;
    std::shared_ptr<SkillActionData> effect;
};

TEST_F(ConditionTest, EachKindAsksItsOwnQuestion) {
    car().setHp(400);    // 40 % of its hp
    monster->setHp(95);  // 95 %
    // Gives the monster a crit as its last hit, with the car as attacker; the car itself gets no
    // such record and serves as the counterexample.
    monster->tempBeUsedValue = {BattleConst::damage_baoji, 10, &car()};
    const auto buff = buffOn(*monster, 3);
    buffOn(car(), 1);
    UnitList onMonster(monster), onCar(&car());  // events carry their lists, which must outlive them
    struct Case {
        int condition;
        EventParams event;
        bool passes;
    };
    // 80021 and 80031 put the compare type before the value: {2, 5000} reads as below 5000, and
    // 400 of 1000 hp is 4000. 80091 asks for at least 2 layers. 80161 insists on end reason 3,
    // while 80162 names none and so accepts 1 and refuses 3. In 80171 and 80172 the first value is
    // the side, 2 for the enemy and 1 for the car's own.
    const Case cases[] = {
        {80011, {}, true},
        {80012, {}, false},
        {80021, {}, true},           // 4000 < 5000
        {80031, {onMonster}, true},  // 9500 >= 9000
        {80031, {onCar}, false},
        {80031, {}, false},          // nobody affected
        {80051, {onMonster}, true},  // its last hit was a crit
        {80051, {onCar}, false},     // the car was never hit
        {80091, {onMonster}, true},  // 3 layers >= 2
        {80091, {onCar}, false},     // 1 layer
        {80101, {onMonster}, true},
        {80131, {}, true},                 // the car's own buff
        {80161, {{}, {}, buff, 3}, true},  // dispelled
        {80161, {{}, {}, buff, 1}, false},
        {80162, {{}, {}, buff, 1}, true},  // no reason: the ordinary end
        {80162, {{}, {}, buff, 3}, false},
        {80171, {{}, {}, monster}, true},   // an enemy monster died
        {80172, {{}, {}, monster}, false},  // but not one of the car's side
        {80191, {{}, effect}, true},        // a damage effect
        {80201, {onMonster}, true},         // the car's attack 100 beats 10
        {80231, {}, true},                  // no kills yet: 0 = 0, value before compare type
        {80261, {}, false},                 // the counter was never started
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.condition);
        EXPECT_EQ(passes({{c.condition}}, c.event), c.passes);
    }
    // The first call starts the counter and the condition passes; two more calls with no check in
    // between carry it past the limit.
    car().attrData->setDecreaseAttr(AttrId(7));
    EXPECT_TRUE(passes({{80261}}));
    car().attrData->setDecreaseAttr(AttrId(7));
    car().attrData->setDecreaseAttr(AttrId(7));
    EXPECT_FALSE(passes({{80261}}));  // 2 is past the limit of 1
}

TEST_F(ConditionTest, RowsPassWhenAllTheirIdsDoAndStopAtTheFirstThatFails) {
    const int start = draws();
    // No rows, or a row without ids, asks for nothing and therefore passes.
    EXPECT_TRUE(passes({}));
    EXPECT_TRUE(passes({{}}));
    EXPECT_FALSE(passes({{80012, 80011}}));
    // The first row draws and fails, then the second passes without a draw, which makes two draws
    // together with the line above.
    EXPECT_TRUE(passes({{80012}, {80011}}));
    EXPECT_EQ(draws() - start, 2);  // a sure chance draws nothing; the chance of 0 drew each time
    EXPECT_FALSE(passes({{80011, 80012}}));
    EXPECT_EQ(draws() - start, 3);
}

TEST_F(ConditionTest, ComparisonsOfEveryType) {
    struct Case {
        int value1, value2, type;
        bool passes;
    };
    // Types 1 to 5 are greater, less, equal, at least and at most. Type 6 asks whether value1 is a
    // multiple of value2: 9 by 3 leaves 0, 8 by 3 leaves 2. A value2 of 0 needs its own answer,
    // because an integer remainder by zero is undefined in C++; 0 passes and 5 does not. The
    // unknown types 0 and 7 fail even for equal values.
    const Case cases[] = {
        {2, 1, 1, true}, {1, 1, 1, false}, {1, 2, 2, true},  {2, 2, 2, false}, {3, 3, 3, true},  {3, 4, 3, false},
        {4, 4, 4, true}, {3, 4, 4, false}, {4, 4, 5, true},  {5, 4, 5, false}, {9, 3, 6, true},  {8, 3, 6, false},
        {0, 0, 6, true}, {5, 0, 6, false}, {7, -1, 6, true}, {1, 1, 7, false}, {1, 1, 0, false},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(ConditionTrigger::compareValue(c.value1, c.value2, c.type), c.passes)
            << c.value1 << " " << c.value2 << " by " << c.type;
    }
}

TEST_F(ConditionTest, FaultsAreLoggedAndFail) {
    // An unknown type, a missing last hit and a missing compare type each fail and log one error.
    // The errors are matched in the order of these calls.
    EXPECT_FALSE(passes({{80991}}));
    EXPECT_FALSE(passes({{80061}}));  // no hit taken yet
    UnitList onMonster(monster);
    EXPECT_FALSE(passes({{80202}}, {onMonster}));
    EXPECT_THAT(takeErrors(),
                testing::ElementsAre(testing::HasSubstr("battleCfgError"), testing::HasSubstr("checkCondition_6"),
                                     testing::HasSubstr("conditionError")));
}

}  // namespace
}  // namespace cb
