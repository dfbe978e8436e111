#include <gtest/gtest.h>

#include "battle/BattleFixture.h"
#include "battle/skills/BattleBuffData.h"
#include "battle/skills/BattleFormulaTrigger.h"
#include "battle/skills/BuffTrigger.h"
#include "battle/skills/SkillTools.h"
#include "support/AllocationCounter.h"

namespace cb {
namespace {

using namespace skilltest;

constexpr int attack = 1;

/// Buffs of one second (60 frames) unless said otherwise.
constexpr std::string_view buffRows = R"({
    "72001": {"type": 1, "logicType": 2, "existTime": "1000", "maxLayer": 5, "logicParams": [["1", "100", "0"]]},
    "72002": {"type": 1, "logicType": 2, "existTime": "1000", "logicParams": [["1", "100", "0"]]},
    "72003": {"type": 1, "logicType": 12, "existTime": "1000", "maxLayer": -3},
    "72004": {"type": 1, "logicType": 12, "existTime": "1000", "maxLayer": -4},
    "72005": {"type": 1, "logicType": 12, "existTime": "1000", "maxLayer": -2},
    "72006": {"type": 2, "logicType": 12, "existTime": "1000", "maxLayer": 0},
    "72010": {"type": 1, "logicType": 10, "existTime": "-1", "interval": "500", "effectiveTimes": 3,
              "logicParams": [["100", "0", "0", "0"]]},
    "72104": {"type": 2, "logicType": 4, "existTime": "1000"},
    "72105": {"type": 2, "logicType": 5, "existTime": "2000"},
    "72106": {"type": 2, "logicType": 6, "existTime": "1000", "logicParams": [["1000", "0"]]},
    "72116": {"type": 2, "logicType": 16, "existTime": "1000"},
    "72030": {"type": 1, "logicType": 12, "existTime": "1000", "effectParams": [["1"]]},
    "72199": {"type": 2, "logicType": 8, "existTime": "-1"},
    "72121": {"type": 2, "logicType": 21, "existTime": "2000"}
})";

/// Each passive notes its event in the car's hp curve list, which keeps the order.
constexpr std::string_view eventPassiveRows = R"({
    "72915": {"effectType": 13, "opportunity": 15, "logicalParams": [["15"]]},
    "72916": {"effectType": 13, "opportunity": 16, "logicalParams": [["16"]]},
    "72907": {"effectType": 13, "opportunity": 7, "logicalParams": [["7"]]},
    "72917": {"effectType": 13, "opportunity": 17, "logicalParams": [["17"]]},
    "72909": {"effectType": 13, "opportunity": 9, "logicalParams": [["9"]]}
})";

class BuffTest : public BattleFixture {
protected:
    void SetUp() override {
        BattleFixture::SetUp();
        setRows("Buff", buffRows);
        setRows("PassiveSkill", eventPassiveRows);
        enterBattle();
        step();
        monster = &spawnMonster(0, 30000);
        skill = giveSkill(car(), "99000");
        effect = effectOf(*skill, "99000");
    }

    /// The car puts a new buff on the holder, as an effect would.
    std::shared_ptr<BattleBuffData> offer(InstanceLogical& holder, std::string_view id, int layers = 1,
                                          bool* tookEffect = nullptr) {
        auto buff = std::make_shared<BattleBuffData>(id);
        buff->setData(car(), *effect, layers);
        const bool took = BuffTrigger::setOneBuff(car(), holder, *effect, buff);
        if (tookEffect) *tookEffect = took;
        return buff;
    }

    /// Logic frames until the holder has no buff of that id, up to `most`.
    int framesUntilGone(InstanceLogical& holder, std::string_view id, int most = 300) {
        for (int frame = 1; frame <= most; ++frame) {
            step();
            if (!holder.getBuffById(id)) return frame;
        }
        return -1;
    }

    InstanceLogical* monster = nullptr;
    std::shared_ptr<BattleSkillData> skill;
    std::shared_ptr<SkillActionData> effect;
};

TEST_F(BuffTest, ACappedBuffAddsLayersReplacesItselfAndRestartsItsChange) {
    const int base = attr(*monster, attack);
    const int expectedLayers[] = {2, 4, 5};
    for (const int layers : expectedLayers) {
        SCOPED_TRACE(layers);
        const auto buff = offer(*monster, "72001", 2);
        EXPECT_EQ(monster->getBuffById("72001"), buff);
        EXPECT_EQ(buff->layerNums, layers);
        EXPECT_EQ(attr(*monster, attack), base + 100 * layers);  // the replaced buff took its own change back
        EXPECT_EQ(monster->buffInfo()[BuffTrigger::buff_logical_prop].size(), 1u);
        step(20);
    }
    EXPECT_EQ(framesUntilGone(*monster, "72001"), 60 - 20);  // the last offer restarted the second
    EXPECT_EQ(attr(*monster, attack), base);
}

TEST_F(BuffTest, AnUnstackableBuffIsRefusedOnAnEnemyAndRenewedOnTheCar) {
    bool took = false;
    const auto first = offer(*monster, "72002");
    step(30);
    offer(*monster, "72002", 1, &took);
    EXPECT_FALSE(took);
    EXPECT_EQ(monster->getBuffById("72002"), first);
    EXPECT_EQ(framesUntilGone(*monster, "72002"), 30);

    offer(car(), "72002");
    step(30);
    const auto second = offer(car(), "72002", 1, &took);
    EXPECT_TRUE(took);
    EXPECT_EQ(car().getBuffById("72002"), second);
    EXPECT_EQ(framesUntilGone(car(), "72002"), 60);
}

TEST_F(BuffTest, NegativeCapsAreRulesForTheBuffAlreadyThere) {
    struct Case {
        const char* id;
        bool takes;
        int framesLeft;  // of the first buff after the second offer, 30 frames into its life
        bool keepsFirst;
    };
    const Case cases[] = {
        {"72003", false, 30, true},      // -3 refuses
        {"72004", true, 60 + 30, true},  // -4 adds a whole life to what is left
        {"72005", true, 60, true},       // -2 restarts the life
        {"72006", true, 30, true},       // 0 puts the second beside the first
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.id);
        const auto first = offer(car(), c.id);
        step(30);
        bool took = false;
        const auto second = offer(car(), c.id, 1, &took);
        EXPECT_EQ(took, c.takes);
        EXPECT_EQ(car().getBuffById(c.id), first);
        EXPECT_EQ(first->getBuffReallyLeftFrame(car()), c.framesLeft);
        const auto& kept = car().buffInfo()[BuffTrigger::buff_logical_miobjecti];
        EXPECT_EQ(contains(kept, second), std::string_view(c.id) == "72006");
        step(c.framesLeft);
        EXPECT_FALSE(contains(kept, first));
        step(60);
    }
}

TEST_F(BuffTest, AnInvincibleUnitRefusesLossesButTakesGains) {
    car().invincibleNum = 10;
    bool took = true;
    offer(car(), "72006", 1, &took);  // a loss
    EXPECT_FALSE(took);
    offer(car(), "72002", 1, &took);  // a gain
    EXPECT_TRUE(took);
    car().invincibleNum = 0;
    monster->setHp(0);
    offer(*monster, "72002", 1, &took);
    EXPECT_FALSE(took);
}

TEST_F(BuffTest, ControlBitsClearWithTheLastBuffOfTheirType) {
    const auto stun = offer(*monster, "72104");
    offer(*monster, "72105");
    EXPECT_EQ(monster->ctrlBuffBit(), 1 | 2);
    step(60);
    EXPECT_EQ(monster->ctrlBuffBit(), 2);  // the stun is over, the freeze holds

    // Taunt and no-healing share one bit: the taunt's end clears it, though no-healing stays.
    const auto taunt = offer(car(), "72116");
    offer(car(), "72121");
    EXPECT_EQ(car().ctrlBuffBit(), 2048);
    car().clearOneBuff(taunt, BattleConst::buff_remove_qusan);
    EXPECT_EQ(car().ctrlBuffBit(), 0);
    EXPECT_TRUE(car().checkHasOneBuff(BuffTrigger::buff_logical_disabletrit));
}

TEST_F(BuffTest, TicksComeOnTheNextFrameAndThenAtEachInterval) {
    offer(car(), "72010");  // three ticks, 30 frames apart
    std::vector<int> tickFrames;
    size_t shields = car().shieldInfoArr.size();
    for (int frame = 1; frame <= 120; ++frame) {
        step();
        if (car().shieldInfoArr.size() != shields) tickFrames.push_back(frame);
        shields = car().shieldInfoArr.size();
    }
    EXPECT_EQ(tickFrames, (std::vector<int>{1, 31, 61}));
}

TEST_F(BuffTest, ARemovedOrCoveredBuffTakesItsExpiryAlong) {
    // Dispelled early, then given again: the first buff's expiry must not end the second early.
    const auto dispelled = offer(car(), "72002");
    step(10);
    car().clearOneBuff(dispelled, BattleConst::buff_remove_qusan);
    EXPECT_EQ(dispelled->getBuffReallyLeftFrame(car()), 0);
    step(10);
    const auto again = offer(car(), "72002");
    EXPECT_EQ(framesUntilGone(car(), "72002"), 60);
    EXPECT_EQ(attr(car(), attack), 100);

    // Covered by a stacking buff: the same.
    const auto covered = offer(car(), "72001");
    step(30);
    offer(car(), "72001");
    EXPECT_EQ(covered->getBuffReallyLeftFrame(car()), 0);
    EXPECT_EQ(framesUntilGone(car(), "72001"), 60);
}

TEST_F(BuffTest, TheEndOfADispelledBuffLeavesItsSuccessorsLooksAlone) {
    const auto first = offer(*monster, "72030");  // shows "effect_test" while it lasts
    step(10);
    monster->clearOneBuff(first, BattleConst::buff_remove_qusan);
    EXPECT_FALSE(monster->getOneFllowEffect("effect_test"));
    step(10);
    offer(*monster, "72030");
    step(45);  // past the first one's time
    EXPECT_TRUE(monster->getOneFllowEffect("effect_test"));
    step(20);
    EXPECT_FALSE(monster->getOneFllowEffect("effect_test"));
}

TEST_F(BuffTest, ABuffRaisesItsEventsInOrderAndNoEndForTheOneItCovers) {
    for (const char* id : {"72915", "72916", "72907", "72917", "72909"}) {
        car().passiveSkills.push_back(battle().objControler->createPassiveSkill(id, 1, car()));
    }
    std::vector<int>& events = car().attrData->extDmgAdd;
    offer(car(), "72002");  // one tick at once
    EXPECT_EQ(events, (std::vector<int>{16, 7, 15}));
    step(60);
    EXPECT_EQ(events, (std::vector<int>{16, 7, 15, 17, 9}));

    events.clear();
    offer(car(), "72001");
    offer(car(), "72001");  // covers the first
    EXPECT_EQ(events, (std::vector<int>{16, 7, 15, 16, 7, 15}));
}

TEST_F(BuffTest, ABuffThatEndsInItsFirstTickLeavesNoExpiryBehind) {
    car().passiveSkills.push_back(battle().objControler->createPassiveSkill("72909", 1, car()));
    std::vector<int>& removals = car().attrData->extDmgAdd;
    const auto knock = offer(*monster, "72106");  // its tick at once knocks back and ends it, 0 ms on
    EXPECT_FALSE(monster->getBuffById("72106"));
    EXPECT_EQ(knock->getBuffReallyLeftFrame(*monster), 0);
    EXPECT_EQ(removals, std::vector<int>{9});
    step(60);
    EXPECT_EQ(removals, std::vector<int>{9});  // not ended a second time when its life is over
}

TEST_F(BuffTest, DeathEndsTheTimedBuffsAndLeavesThePermanentOnesAndTheBits) {
    offer(*monster, "72104");  // a timed stun
    offer(*monster, "72199");  // a permanent silence
    monster->setHp(1);
    BattleFormulaTrigger::damage(car(), *monster, *effect, 100, 0, nullptr);
    ASSERT_LE(monster->hp(), 0);
    EXPECT_FALSE(monster->getBuffById("72104"));
    EXPECT_TRUE(monster->getBuffById("72199"));
    EXPECT_EQ(monster->ctrlBuffBit(), 1 | 16);
}

TEST_F(BuffTest, APooledUnitsLaterLivesTakeTheirFirstBuffsWithoutAllocating) {
    // Each life gives the unit a buff of three kinds; what the records themselves need is made before counting, and
    // the first two lives warm whatever else their buffs use.
    const auto giveThree = [&](InstanceLogical& holder) {
        std::vector<std::shared_ptr<BattleBuffData>> buffs;
        for (const char* id : {"72104", "72105", "72116"}) {
            buffs.push_back(std::make_shared<BattleBuffData>(id));
            buffs.back()->setData(car(), *effect, 1);
        }
        const AllocationCounter allocations;
        for (const auto& buff : buffs) holder.insterOneBuff(buff);
        return allocations.count();
    };
    InstanceLogical* unit = monster;
    for (int life = 1; life < 3; ++life) {
        giveThree(*unit);
        battle().objControler->destoryRole(unit);
        unit = &spawnMonster(0, 30000);
        ASSERT_EQ(unit, monster);
        EXPECT_FALSE(unit->getBuffById("72104"));
    }
    EXPECT_EQ(giveThree(*unit), 0u);
    EXPECT_TRUE(unit->getBuffById("72116"));
}

}  // namespace
}  // namespace cb
