#include <functional>

#include <gtest/gtest.h>

#include "battle/BattleFixture.h"
#include "battle/skills/BattleAoeData.h"
#include "battle/skills/BattleBuffData.h"
#include "battle/skills/BuffTrigger.h"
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
    setRows("Buff", R"({"75101": {"type": 2, "logicType": 1, "existTime": "-1", "logicParams": [["5", "10000"]]}})");
    setRows("AoeEffect", R"({"75201": {"existTime": 0, "interval": 100000, "delayTime": 100000, "effectiveTimes": -1,
                                       "skillEffect": ["75001"]}})");
    // Before each effect the car readies a one-shot bonus, which the hit spends.
    setRows("PassiveSkill", R"({"79004": {"effectType": 4, "opportunity": 6, "logicalParams": [["500"]]}})");
    enterBattle();
    step();
    InstanceLogical& monster = spawnMonster(0, 300000);
    car().passiveSkills.push_back(battle().objControler->createPassiveSkill("79004", 1, car()));
    const auto skill = giveSkill(car(), "99000");
    skill->tempChooseArr = {&monster};
    const auto effect = effectOf(*skill, "75001");
    const auto burning = std::make_shared<BattleBuffData>("75101");
    burning->setData(car(), *effect, 2);
    const auto area = battle().objControler->createAoe("75201", *effect, *skill);
    area->doAoeAction(&monster, nullptr);
    const RoleList targets{&monster};

    struct Case {
        const char* name;
        std::function<void()> hit;
        float damage;
    };
    const Case cases[] = {
        {"an effect", [&] { SkillActionTrigger::checkSkillAction(car(), *effect, &targets); }, 105},
        {"a buff's tick", [&] { BuffTrigger::runOneBuffEffect(car(), monster, *effect, *burning); }, 2 * 105},
        {"an area's tick", [&] { area->checkAoe(); }, 105},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        for (int i = 0; i < 5; ++i) {
            c.hit();
            step();
        }
        const float hpBefore = monster.hp();
        reports.reserve(reports.size() + 100);  // the scripts' end of the energy report is not the battle's
        const AllocationCounter allocations;
        c.hit();
        EXPECT_EQ(allocations.count(), 0u);
        EXPECT_FLOAT_EQ(hpBefore - monster.hp(), c.damage);
    }
}

}  // namespace
}  // namespace cb
