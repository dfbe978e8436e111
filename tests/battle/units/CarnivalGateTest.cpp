/*
 * Drives a car through carnival gates and checks what a gate's rule does to it. A rule's first
 * number picks the target, 2 for the number of normal skills and 1 for the attack. The second is
 * added; the third, in ten-thousandths, multiplies when positive and divides when negative. The
 * saw test enters a new battle for each case, while the attack test keeps one gate and swaps its
 * rule.
 */
#include <gtest/gtest.h>

#include "battle/BattleFixture.h"
#include "battle/skills/AttributeExtendData.h"
#include "battle/units/field/InstanceCarnival.h"

namespace cb {

namespace {

class CarnivalGateTest : public BattleFixture {
protected:
    /// A carnival battle whose car holds `saws` normal skills; returns the gate of `rule`.
    InstanceCarnival& gateFor(int saws, const std::vector<int>& rule) {
        enterBattle(R"({"gameMode": 9})");
        // Starts from the skills the car already holds, so it fills up to `saws` instead of adding
        // that many.
        for (size_t held = car().normalSkills.size(); held < static_cast<size_t>(saws); ++held) {
            car().insertOneSkill(InstanceHero::sawSkillId, 1);
        }
        battle().objControler->createOneCarnival({rule}, 1, 50000, 0, 0);
        return *battle().carnivalArray.back();
    }
};

TEST_F(CarnivalGateTest, ASawGateChangesTheNumberOfSaws) {
    struct Case {
        int saws;
        std::vector<int> rule;
        size_t after;
    };
    const Case cases[] = {
        {7, {2, 0, -20000}, 1},  // 7 does not divide by 2: the remainder
        {8, {2, 0, -20000}, 4}, {2, {2, 0, -20000}, 0}, {3, {2, 0, 30000}, 9},
        {3, {2, -5, 0}, 0},     {3, {2, 2, 0}, 5},      {3, {2, 0, 0}, 3},
    };
    for (const Case& c : cases) {
        InstanceCarnival& gate = gateFor(c.saws, c.rule);
        ASSERT_EQ(car().normalSkills.size(), static_cast<size_t>(c.saws));
        gate.AddAttribute();
        EXPECT_EQ(car().normalSkills.size(), c.after) << c.saws << " saws, rule " << c.rule[1] << ", " << c.rule[2];
    }
    EXPECT_FALSE(reportsOf(BattleConst::callTs_power).empty());
}

TEST_F(CarnivalGateTest, AnAttackGateAddsMultipliesOrDividesAndKeepsAtLeastOne) {
    InstanceCarnival& gate = gateFor(1, {1, 5, 0});
    float& attack = car().attrData->carnivalAttack;
    attack = 10;
    struct Case {
        std::vector<int> rule;
        float after;
    };
    // The attack carries over from row to row, so their order matters: 10 + 5 = 15, then 15 / 2 =
    // 7.5. -25000 also divides by 2, its fraction dropped, which gives 3.75; tripled that is
    // 11.25, and less 20 it stops at 1.
    const Case cases[] = {{{1, 5, 0}, 15},
                          {{1, 0, -20000, 0}, 7.5f},
                          {{1, 0, -25000, 0}, 3.75f},
                          {{1, 0, 30000, 0}, 11.25f},
                          {{1, -20, 0}, 1}};
    for (const Case& c : cases) {
        gate.array = c.rule;
        gate.AddAttribute();
        EXPECT_FLOAT_EQ(attack, c.after) << c.rule[1] << ", " << c.rule[2];
    }
}

// The z range starts at the gate's own position and is not centred on it: z - 1 is outside, z and
// z + 20000 are inside.
TEST_F(CarnivalGateTest, ACarTouchesAGateWithinItsBoundsIncluded) {
    InstanceCarnival& gate = gateFor(1, {1, 5, 0});
    EXPECT_TRUE(gate.IsTouch(gate.pos.x + 20000, gate.pos.z + 20000));
    EXPECT_TRUE(gate.IsTouch(gate.pos.x - 20000, gate.pos.z));
    EXPECT_FALSE(gate.IsTouch(gate.pos.x, gate.pos.z - 1));
    EXPECT_FALSE(gate.IsTouch(gate.pos.x + 20001, gate.pos.z + 1));
}

}  // namespace
}  // namespace cb
