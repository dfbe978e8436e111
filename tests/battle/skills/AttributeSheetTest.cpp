/*
 * Checks how attribute sheets are built from rows and how a final value comes out of their layers.
 * Percents are in ten-thousandths, so 5000 is 50 %. The tests that change rows do so before they
 * enter the battle or ask for values, so that the sheets are built from them. Several tests push
 * numbers past the int range, where results must stop at the largest int. One test asks for a
 * hero's values as text, without entering a battle.
 */
#include <limits>

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "battle/BattleFixture.h"
#include "battle/skills/SkillTools.h"
#include "battle/world/waves/RefreshControler.h"

namespace cb {
namespace {

using namespace skilltest;

constexpr AttrId attack(1), crit(6);
constexpr int most = std::numeric_limits<int32_t>::max();

class AttributeSheetTest : public BattleFixture {};

TEST_F(AttributeSheetTest, AFinalValueAddsTheLayersAndOnlyNumbersTakePercents) {
    // An AttrValue holds a fixed part and a percent. The item layer's fixed part is scaled by the
    // percents of the extra and one-shot layers, whose own fixed parts are added unscaled.
    struct Case {
        AttrId id;
        AttrValue item, extra, once;
        int final;
    };
    // The car's base attack is 100 and its base crit 0.
    const Case cases[] = {
        {attack, {}, {}, {}, 100},
        {attack, {50, 0}, {20, 5000}, {5, 1000}, 265},  // 20 + 5 + (100 + 50) x 1.6
        {attack, {}, {0, -5000}, {}, 50},
        {attack, {}, {0, 3333}, {}, 133},  // truncated
        {attack, {}, {-300, 0}, {}, -200},
        {attack, {}, {most, 0}, {}, most},         // saturates rather than wrapping to a negative
        {crit, {}, {100, 5000}, {10, 9999}, 110},  // a ratio ignores every percent
    };
    enterBattle();
    AttributeExtendData& sheet = *car().attrData;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.final);
        // All cases share the car's sheet, so anything left by an earlier case would add to this
        // one.
        for (AttrTable* layer : {&sheet.itemAttr, &sheet.extraAttr}) AttributeExtendData::ResetDictionaryValue(*layer);
        sheet.clearTempAttr();
        sheet.updateOneAttr(c.id, c.item, sheet.itemAttr);
        sheet.updateOneAttr(c.id, c.extra, sheet.extraAttr);
        sheet.changeOneTempAttr(c.id, c.once);
        // The largest int has no exact float and rounds to 2147483648, so the expected value is
        // cast to meet the same rounding.
        EXPECT_EQ(sheet.getOneAttr(c.id), static_cast<float>(c.final));

        sheet.clearTempAttr();  // one-shot changes go, the rest stays
        // An update adds to its layer, so the negated amounts undo it. The largest int can be
        // negated without overflow.
        sheet.updateOneAttr(c.id, {-c.extra.fixed, -c.extra.percent}, sheet.extraAttr);
        sheet.updateOneAttr(c.id, {-c.item.fixed, -c.item.percent}, sheet.itemAttr);
        EXPECT_EQ(sheet.getOneAttr(c.id), c.id == attack ? 100 : 0);
    }
}

TEST_F(AttributeSheetTest, BasePercentsFoldIntoTheFixedValueOnceAtBuild) {
    // Both rows of attribute 1 add up before the percent applies, though only the first carries
    // one. Scaling the first alone would give 170.
    setRows("BaseAttribute", R"({"1001": {"baseAttribute": [[1, 100, 5000], [1, 20, 0], [3, 1000, 0]]}})");
    enterBattle();
    EXPECT_EQ(car().attrData->getOneBaseAttr(attack), 180);  // (100 + 20) x 1.5
    EXPECT_EQ(attr(car(), 1), 180);                          // and the percent is not applied again
}

TEST_F(AttributeSheetTest, MonstersMeasuredByTheCarTakeHpFromItsAttack) {
    // In this row of type 1 the numbers are shares of the car's values, so 5000 takes half. Hp
    // taken from the car's own hp would be 500, not 1000. Speed is 40000 x 1.01.
    setRows("BaseAttribute", R"({
        "1001": {"baseAttribute": [[1, 2000, 0], [3, 1000, 0], [13, 40000, 0]]},
        "2003": {"type": 1, "baseAttribute": [[1, 5000, 0], [3, 5000, 0], [13, 10000, 100]]}})");
    setRows("Monster", R"({"2003": {"spine": "monster_test", "type": 3, "attribute": "2003", "size": [6000, 6000]}})");
    enterBattle();
    step();
    InstanceLogical& monster = spawnMonster(0, 300000, "2003");
    EXPECT_EQ(attr(monster, 1), 1000);    // half the car's attack
    EXPECT_EQ(attr(monster, 3), 1000);    // half the car's attack too, not of its hp
    EXPECT_EQ(attr(monster, 13), 40400);  // all the car's speed, then its own percent folded in
}

TEST_F(AttributeSheetTest, EndlessMonstersGrowWithTheWavesAndStopAtTheLargestNumber) {
    // With no wave past, this row's own numbers stand: attack 1, hp 1 and no speed. From the first
    // wave past, the endless row's figures show instead.
    setRows("BaseAttribute", R"({"2004": {"type": 2, "baseAttribute": [[1, 1, 0], [3, 1, 0]]}})");
    setRows("Monster", R"({"2004": {"spine": "monster_test", "type": 3, "attribute": "2004", "size": [6000, 6000]}})");
    enterBattle();
    step();
    RefreshControler& waves = *battle().refreshControler;
    struct Case {
        int wavesPast;
        int attack, maxHp, speed;
    };
    // The endless row has attack 10, hp 100 and speed 10000, times 1 + 1 x the waves past.
    const Case cases[] = {
        {0, 1, 1, 0},
        {1, 20, 200, 10000},
        {9, 100, 1000, 10000},
        {100000, 10 * 100001, 100 * 100001, 10000},
        {1000000000, most, most, 10000},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.wavesPast);
        // Set before the spawn, so that the new monster is built for this wave.
        waves.currentWave = waves.oriTotalCount + c.wavesPast;
        InstanceLogical& monster = spawnMonster(0, 300000, "2004");
        EXPECT_EQ(attr(monster, 1), c.attack);
        EXPECT_EQ(attr(monster, 3), c.maxHp);
        EXPECT_EQ(attr(monster, 13), c.speed);
        // A maximum that wrapped to a negative number could leave the monster without hp as it
        // spawns.
        EXPECT_GT(monster.hp(), 0);
    }
}

TEST_F(AttributeSheetTest, LevelGrowthStopsAtTheLargestNumber) {
    setRows("PlayerLevel", R"({"30000": {"attribute": "1005"}})");
    setRows("BaseAttribute", R"({"1005": {"baseAttribute": [[1, 100, 0], [3, 1000, 0], [13, 40000, 0]],
                                          "attributeAdd": [[1, 100000, 0], [3, 1, 0]]}})");
    // Level 1 has no growth, so level 30000 counts 29999 steps. Attack would come to 2999900100,
    // above the limit of 2147483647.
    enterBattle(R"({"heros": {"car": {"level": 30000}}})");
    EXPECT_EQ(attr(car(), 1), most);          // 100 + 29999 x 100000 does not fit
    EXPECT_EQ(attr(car(), 3), 1000 + 29999);  // what fits is added up
}

TEST_F(AttributeSheetTest, AnEvolveScalesEquipmentWhateverWasCachedBefore) {
    setRows("Modify", R"({"20001": {"expandId": "601"}})");
    setRows("ModifySkill", R"({"601": {"skill": "105", "params": [5000]}})");
    setRows("Equip", R"({"501": {"1": {"attribute": "9501"}}})", true);
    setRows("BaseAttribute", R"({"9501": {"baseAttribute": [[1, 100, 0]]}})");
    // This look uses the plain attack of 100. Were that reused unscaled, the car would have 200
    // rather than 100 + 100 x 1.5.
    BattleFunc::instance().getBattleBaseAttr("9501", 1);  // as an earlier look would have left it
    enterBattle(R"({"userData": {"evolves": {"evolveSpecialSchedule": "20001"}, "equipInfos": {"1": "e"},
                                 "equips": {"e": {"id": "501", "level": 1, "quality": 1}}}})");
    EXPECT_EQ(attr(car(), 1), 100 + 150);
}

TEST_F(AttributeSheetTest, ACycleOfSpecialEvolvesAddsEachOnceAndIsReported) {
    setRows("Modify", R"({"20001": {"attribute": [[1, 10, 0]], "condition": [[1, "20002"]]},
                          "20002": {"attribute": [[1, 20, 0]], "condition": [[1, "20001"]]}})");
    // Only 20001 is owned. 20002 is reached through its condition and leads back to 20001, so the
    // walk has to stop there; exactly one error is expected.
    enterBattle(R"({"userData": {"evolves": {"evolveSpecialSchedule": "20001"}}})");
    EXPECT_EQ(attr(car(), 1), 100 + 10 + 20);
    EXPECT_THAT(takeErrors(), testing::ElementsAre(testing::HasSubstr("its conditions form a cycle")));
}

TEST_F(AttributeSheetTest, ScriptsAskForTheFinalValuesOfAHeroTheyDescribe) {
    // Item 12 gives 3 x 5 = 15 on top of the base 100. Item 13 has another type, so its 500 must
    // not appear.
    setRows("Item", R"({"12": {"type": 13, "params": [[1, 5]]}, "13": {"type": 5, "params": [[1, 500]]}})");
    const std::string hero = R"({"id": "1001", "level": 1})";
    struct Case {
        OptionalText ids;
        std::string userData, values;
    };
    const Case cases[] = {
        {"1,3", R"({"items": {"12": 3, "13": 1}})", R"({"1":115,"3":1000})"},  // power items only, three of them
        {"3", "{}", R"({"3":1000})"},
        {"", "{}", "{}"},
        {std::nullopt, "{}", "{}"},
        {"1", "{}", R"({"1":100})"},  // the sheet is built anew for each question
    };
    for (const Case& c : cases) {
        // The answer is built from the hero and user texts alone. An empty and a null id list both
        // give an empty object.
        EXPECT_EQ(BattleFunc::instance().getHeroAttrToTs(c.ids, hero, c.userData), c.values) << c.userData;
    }
}

TEST_F(AttributeSheetTest, TheHpCurveBonusRisesInAStraightLineFromItsLowEnd) {
    enterBattle();
    AttributeExtendData& sheet = *car().attrData;
    EXPECT_EQ(sheet.getExtDmgAdd(75, 100), 0);  // no curve yet
    // A curve needs four numbers. Three count as no curve, and the later call appends to them
    // instead of starting over.
    const int partial[] = {5000, 1000, 10000};
    sheet.setExtDmgAdd(partial);
    EXPECT_EQ(sheet.getExtDmgAdd(75, 100), 0);
    const int rest[] = {3000};
    sheet.setExtDmgAdd(rest);
    struct Case {
        float hp;
        int bonus;
    };
    // The four numbers mean a bonus of 1000 at 50 % hp and 3000 at 100 %, so 75 % gives 1000 +
    // 2000 x 25 / 50 = 2000. Below 50 % there is none, and above 100 % the line goes on. Fractions
    // round up: 50.01 % gives 1000.4, so 1001.
    const Case cases[] = {{75, 2000}, {40, 0}, {50, 1000}, {100, 3000}, {120, 3800}, {50.01f, 1001}};
    for (const Case& c : cases) EXPECT_EQ(sheet.getExtDmgAdd(c.hp, 100), c.bonus) << c.hp;
}

TEST_F(AttributeSheetTest, CountersStartAtZeroAndOnlyTheReadingKindStartsThem) {
    enterBattle();
    AttributeExtendData& sheet = *car().attrData;
    const AttrId key(1);
    // -1 means that the counter has not been started, and asking this way does not start it.
    EXPECT_EQ(sheet.getOnlyReadDecreaseAttr(key), -1);
    EXPECT_EQ(sheet.getOnlyReadDecreaseAttr(key), -1);
    // This call returns the count and then raises it, so two calls give 0 and 1 and leave 2.
    EXPECT_EQ(sheet.getDecreaseAttr(key), 0);
    EXPECT_EQ(sheet.getDecreaseAttr(key), 1);
    EXPECT_EQ(sheet.getOnlyReadDecreaseAttr(key), 2);
    const AttrId other(2);
    // The first call starts the counter at 0; the second adds 1.
    sheet.setDecreaseAttr(other);
    EXPECT_EQ(sheet.getOnlyReadDecreaseAttr(other), 0);
    sheet.setDecreaseAttr(other);
    EXPECT_EQ(sheet.getOnlyReadDecreaseAttr(other), 1);
}

}  // namespace
}  // namespace cb
