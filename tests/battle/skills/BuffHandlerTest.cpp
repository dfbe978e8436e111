/*
 * Checks what each buff logic type does to its holder while it lasts and what it gives back on
 * removal. A table holds one case per type, and a loop takes each through preparing, giving the
 * buff, one frame, checking, removing and checking again. All cases share one car and one monster,
 * so a buff that left something behind could disturb the cases after it. Further tests cover
 * invincibility that adds up, granted passives and a frozen boss.
 */
#include <functional>
#include <limits>

#include <gtest/gtest.h>

#include "battle/BattleFixture.h"
#include "battle/skills/BattleBuffData.h"
#include "battle/skills/BuffTrigger.h"
#include "battle/skills/PassiveSkillData.h"
#include "battle/skills/SkillTools.h"

namespace cb {
namespace {

using namespace skilltest;

constexpr int attack = 1;

/// One buff of each logic type, for two seconds unless said otherwise; the number is 77000 + the type.
constexpr std::string_view buffRows = R"({
    "77001": {"type": 2, "logicType": 1, "existTime": "2000", "logicParams": [["5", "10000"]]},
    "77002": {"type": 1, "logicType": 2, "existTime": "2000", "logicParams": [["1", "100", "0"], ["1", "50", "0"]]},
    "77003": {"type": 1, "logicType": 3, "existTime": "2000"},
    "77004": {"type": 2, "logicType": 4, "existTime": "2000"},
    "77005": {"type": 2, "logicType": 5, "existTime": "2000", "interval": "100", "effectiveTimes": 3},
    "77006": {"type": 2, "logicType": 6, "existTime": "2000", "logicParams": [["1000", "500"]]},
    "77007": {"type": 2, "logicType": 7, "existTime": "2000"},
    "77008": {"type": 2, "logicType": 8, "existTime": "2000"},
    "77009": {"type": 1, "logicType": 9, "existTime": "2000", "logicParams": [["10"]]},
    "77010": {"type": 1, "logicType": 10, "existTime": "2000", "logicParams": [["100", "1000", "1", "1", "1"]]},
    "77011": {"type": 1, "logicType": 11, "existTime": "2000"},
    "77012": {"type": 1, "logicType": 12, "existTime": "2000"},
    "77013": {"type": 1, "logicType": 13, "existTime": "2000", "logicParams": [["78001"]]},
    "77014": {"type": 1, "logicType": 14, "existTime": "2000"},
    "77015": {"type": 1, "logicType": 15, "existTime": "2000", "logicParams": [["99000", "5000"]]},
    "77016": {"type": 2, "logicType": 16, "existTime": "2000"},
    "77017": {"type": 1, "logicType": 17, "existTime": "2000", "logicParams": [["77117"]]},
    "77018": {"type": 1, "logicType": 18, "existTime": "2000", "logicParams": [["50", "0", "0", "0"]]},
    "77019": {"type": 1, "logicType": 19, "existTime": "2000"},
    "77020": {"type": 1, "logicType": 20, "existTime": "2000"},
    "77021": {"type": 2, "logicType": 21, "existTime": "2000"},
    "77022": {"type": 1, "logicType": 22, "existTime": "2000"},
    "77023": {"type": 1, "logicType": 23, "existTime": "2000", "logicParams": [["99000", "3000"]]},
    "77111": {"type": 1, "logicType": 11, "existTime": "-1", "maxLayer": 0}
})";

class BuffHandlerTest : public BattleFixture {
protected:
    void SetUp() override {
        BattleFixture::SetUp();
        // The monster takes damage in some cases and must live through all of them, hence the
        // large hp.
        setRows("BaseAttribute", R"({"2001": {"baseAttribute": [[1, 10, 0], [3, 100000, 0], [13, 10000, 0]]}})");
        setRows("Buff", buffRows);
        // Buff 77017 names this effect, and its fixed 7 is the loss that the case of type 17
        // expects.
        setRows("SkillEffect", R"({"77117": {"logicType": 1, "numId": "99000", "target": 99000,
                                              "logicParams": [["7", "0"]]}})");
        setRows("SkillUpdate", R"({"99000": {"1": {"params": []}}})", true);  // granted passives borrow its level
        setRows("PassiveSkill", R"({"78001": {"effectType": 2, "opportunity": 1}})");
        enterBattle();
        step();
        monster = &spawnMonster(0, 300000);
        skill = giveSkill(car(), "99000");
        effect = effectOf(*skill, "99000");
    }

    // The car is the caster, whoever holds the buff. A refused buff fails the test here. The buff
    // is returned so that a test can remove exactly this one.
    std::shared_ptr<BattleBuffData> give(InstanceLogical& holder, std::string_view id) {
        auto buff = std::make_shared<BattleBuffData>(id);
        buff->setData(car(), *effect, 1);
        EXPECT_TRUE(BuffTrigger::setOneBuff(car(), holder, *effect, buff));
        return buff;
    }

    InstanceLogical* monster = nullptr;
    std::shared_ptr<BattleSkillData> skill;
    std::shared_ptr<SkillActionData> effect;
};

TEST_F(BuffHandlerTest, EveryTypeActsWhileItLastsAndUndoesWhatItChanged) {
    struct Case {
        int type;
        bool onCar;
        // `arrange` runs before the buff is given, `whileOn` one frame after, and `afterwards`
        // straight after the removal.
        std::function<void()> arrange, whileOn, afterwards;
    };
    InstanceLogical& car = this->car();
    InstanceLogical& monster = *this->monster;
    const auto nothing = [] {};
    // Carries a figure from `arrange` to the later checks. A case that reads it must set it first,
    // or it would see the value of an earlier case.
    float before = 0;
    // Type 1 deals 5 plus 100 % (10000) of the car's attack of 100, so 105. The control types in
    // the table set a bit each, with 2048 shared by types 16 and 21.
    const Case cases[] = {
        {1, false, [&] { before = monster.hp(); }, [&] { EXPECT_FLOAT_EQ(before - monster.hp(), 105); }, nothing},
        {2, false, [&] { before = attr(monster, attack); },
         [&] { EXPECT_EQ(attr(monster, attack), before + 150); },  // both rows of one attribute
         [&] { EXPECT_EQ(attr(monster, attack), before); }},
        {3, false, nothing, [&] { EXPECT_EQ(console.count("暂时废弃的buff生效类型3"), 1); }, nothing},
        {4, false, nothing, [&] { EXPECT_EQ(monster.ctrlBuffBit(), 1); }, [&] { EXPECT_EQ(monster.ctrlBuffBit(), 0); }},
        {5, false, nothing,
         [&] {
             // The loop has already run frame 1 with the first tick; 12 more frames reach the
             // ticks on frames 7 and 13.
             step(12);  // three ticks, six frames apart: each pauses the view once more
             // The count grows with each tick, so the removal has to take back all three, not one.
             EXPECT_EQ(monster._viewPasuseValue, 3);
             EXPECT_EQ(monster.ctrlBuffBit(), 2);
         },
         [&] { EXPECT_EQ(monster._viewPasuseValue, 0); }},
        {6, false, nothing,
         [&] {
             EXPECT_EQ(monster.ctrlBuffBit(), 4);
             step(30);  // removed after 500 ms, well before its time
             EXPECT_FALSE(monster.getBuffById("77006"));
         },
         nothing},
        {7, false, nothing, [&] { EXPECT_EQ(monster.ctrlBuffBit(), 8); }, nothing},
        {8, false, nothing, [&] { EXPECT_EQ(monster.ctrlBuffBit(), 16); }, nothing},
        {9, true,
         [&] {
             setAttr(car, 302, 1000);
             car.energy = before = 500;
         },
         [&] { EXPECT_FLOAT_EQ(car.energy, before + 10); }, nothing},
        {10, true, nothing,
         [&] {
             // A failed ASSERT leaves only this lambda, before the index below is used; the loop
             // still goes on to remove the buff.
             ASSERT_EQ(car.shieldInfoArr.size(), 1u);
             EXPECT_FLOAT_EQ(car.shieldInfoArr[0].value, 110);  // 100 + 10 % of the caster's base attack
             EXPECT_EQ(car.shieldInfoArr[0].shieldType, ShieldInfoDefine::wholeHit);
         },
         [&] { EXPECT_TRUE(car.shieldInfoArr.empty()); }},
        {11, true, nothing, [&] { EXPECT_EQ(car.invincibleNum, 120 - 1); },  // its life, less the frame since
         [&] { EXPECT_EQ(car.invincibleNum, 0); }},
        {12, false, nothing, nothing, nothing},
        {13, true, [&] { before = static_cast<float>(car.passiveSkills.size()); },
         [&] {
             ASSERT_EQ(car.passiveSkills.size(), before + 1);
             // A granted passive goes to the end of the list.
             EXPECT_EQ(car.passiveSkills.back()->skillId(), "78001");
         },
         [&] { EXPECT_EQ(car.passiveSkills.size(), before); }},
        {14, false, nothing, nothing, nothing},
        {15, false, nothing, [&] { EXPECT_FLOAT_EQ(monster.getSkillSpeedUpValue(*skill), 1.5f); },
         [&] { EXPECT_FLOAT_EQ(monster.getSkillSpeedUpValue(*skill), 1); }},
        {16, false, nothing,
         [&] {
             // The taunt points at its caster, the car, and the removal must drop that pointer
             // again.
             EXPECT_EQ(monster.beTauntTargetInfo.target, &car);
             EXPECT_EQ(monster.ctrlBuffBit(), 2048);
         },
         [&] { EXPECT_FALSE(monster.beTauntTargetInfo.target); }},
        {17, false, [&] { before = car.hp(); }, [&] { EXPECT_FLOAT_EQ(before - car.hp(), 7); },
         nothing},  // the monster runs the effect, at the car
        {18, true, [&] { car.setHp(500); }, [&] { EXPECT_FLOAT_EQ(car.hp(), 550); }, nothing},
        {19, false, nothing, nothing, nothing},
        {20, false, nothing, nothing, nothing},
        {21, false, nothing, [&] { EXPECT_EQ(monster.ctrlBuffBit(), 2048); }, nothing},
        {22, false, nothing, [&] { EXPECT_EQ(monster.ctrlBuffBit(), 4096); }, nothing},
        {23, false, nothing, [&] { EXPECT_FLOAT_EQ(monster.attrData->getSkillDmgAdd(99000), 1.3f); },
         [&] { EXPECT_FLOAT_EQ(monster.attrData->getSkillDmgAdd(99000), 1); }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.type);
        InstanceLogical& holder = c.onCar ? car : monster;
        c.arrange();
        // The row id follows from the type: type 5 gives 77005. A new case therefore needs a row
        // with the matching number.
        const auto buff = give(holder, std::to_string(77000 + c.type));
        // This frame lets a buff with an interval make its first tick. It also takes 1 off the 120
        // of type 11.
        step();
        c.whileOn();
        // Removing the buff before its time tests the undoing itself rather than the expiry. The
        // buff of type 6 has already ended by now, so the call also has to cope with one that is
        // gone.
        holder.clearOneBuff(buff, BattleConst::buff_remove_qusan);
        c.afterwards();
        // No control bit may stay, since later cases compare the whole bit field and not just
        // their own bit.
        EXPECT_EQ(holder.ctrlBuffBit(), 0);
        step();
    }
}

TEST_F(BuffHandlerTest, PermanentInvincibilityAddsUpWithoutWrapping) {
    // A cap of 0 keeps the buffs side by side, so their amounts add up. Two make 1999999998; a
    // third would pass the limit of 2147483647, so the sum stops there.
    for (int i = 0; i < 3; ++i) give(car(), "77111");  // 999999999 each
    EXPECT_EQ(car().invincibleNum, std::numeric_limits<int32_t>::max());
}

TEST_F(BuffHandlerTest, GrantedPassivesAreNotReusedForOthers) {
    const auto buff = give(car(), "77013");
    // Holding this pointer keeps the passive alive after the car has dropped it.
    const std::shared_ptr<PassiveSkillData> granted = car().passiveSkills.back();
    car().clearOneBuff(buff, BattleConst::buff_remove_qusan);
    EXPECT_FALSE(contains(car().passiveSkills, granted));

    // If the removed passive were pooled, this call could hand it out again and make the monster
    // its owner while the test still holds it.
    const auto other = battle().objControler->createPassiveSkill("78001", 1, *monster);
    EXPECT_NE(other, granted);
    EXPECT_EQ(granted->owner, &car());  // still whole for whoever holds it
}

TEST_F(BuffHandlerTest, AFrozenBossShedsTheBuffButKeepsTheBitUntilItsTime) {
    InstanceLogical& boss = spawnMonster(0, 200000, bossId);
    // The boss does accept the buff, as give() requires; it is shed only afterwards.
    give(boss, "77005");
    step();
    EXPECT_EQ(boss._viewPasuseValue, 0);
    // The buff and its view pause are gone after one frame, while the control bit runs on by
    // itself.
    EXPECT_FALSE(boss.checkHasOneBuff(BuffTrigger::buff_logical_bingdong));
    EXPECT_EQ(boss.ctrlBuffBit(), 2);
    // With the frame above this makes 120 frames, the buff's full 2000 ms. Only then is the bit
    // cleared.
    step(119);
    EXPECT_EQ(boss.ctrlBuffBit(), 0);
}

}  // namespace
}  // namespace cb
