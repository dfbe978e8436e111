#include <gtest/gtest.h>

#include "battle/BattleFixture.h"
#include "battle/skills/PassiveSkillData.h"
#include "battle/skills/SkillActionTrigger.h"
#include "battle/skills/SkillTools.h"
#include "support/AllocationCounter.h"

namespace cb {
namespace {

using namespace skilltest;

class HitAllocationTest : public BattleFixture {};

TEST_F(HitAllocationTest, AWarmHitThatKillsNothingAllocatesNothing) {
    setRows("BaseAttribute", R"({"2001": {"baseAttribute": [[1, 10, 0], [3, 1000000, 0], [13, 10000, 0]]}})");
    setRows("SkillEffect", R"({"75001": {"logicType": 1, "numId": "99000", "logicParams": [["5", "10000"]]}})");
    // Before each effect the car readies a one-shot bonus, which the hit spends.
    setRows("PassiveSkill", R"({"79004": {"effectType": 4, "opportunity": 6, "logicalParams": [["500"]]}})");
    enterBattle();
    step();
    InstanceLogical& monster = spawnMonster(0, 300000);
    car().passiveSkills.push_back(battle().objControler->createPassiveSkill("79004", 1, car()));
    const auto skill = giveSkill(car(), "99000");
    const auto effect = effectOf(*skill, "75001");
    const RoleList targets{&monster};
    for (int i = 0; i < 5; ++i) {
        SkillActionTrigger::checkSkillAction(car(), *effect, &targets);
        step();
    }

    const float hpBefore = monster.hp();
    reports.reserve(reports.size() + 100);  // the scripts' end of the energy report is not the battle's
    const AllocationCounter allocations;
    SkillActionTrigger::checkSkillAction(car(), *effect, &targets);
    EXPECT_EQ(allocations.count(), 0u);
    EXPECT_FLOAT_EQ(hpBefore - monster.hp(), 105);
}

}  // namespace
}  // namespace cb
