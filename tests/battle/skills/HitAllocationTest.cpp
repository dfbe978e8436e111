#include <algorithm>
#include <functional>

#include <gtest/gtest.h>

#include "battle/BattleFixture.h"
#include "battle/core/BattleDebugTool.h"
#include "battle/skills/BattleAoeData.h"
#include "battle/skills/BattleBuffData.h"
#include "battle/skills/BuffTrigger.h"
#include "battle/skills/ChooseTrigger.h"
#include "battle/skills/PassiveSkillData.h"
#include "battle/skills/SkillActionTrigger.h"
#include "battle/skills/SkillRows.h"
#include "battle/skills/SkillTools.h"
#include "engine/render/SpriteRenderer.h"
#include "support/AllocationCounter.h"

namespace cb {
namespace {

using namespace skilltest;

class HitAllocationTest : public BattleFixture {
protected:
    void addOwnContent() override { addSummonBody(); }
};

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

TEST_F(HitAllocationTest, AQuietFrameInWhichTheCarBuffsAndFlashesAHordeAllocatesNothing) {
    setRows("BaseAttribute", R"({"2001": {"baseAttribute": [[1, 10, 0], [3, 1000000, 0]]}})");
    setRows("SkillEffect", R"({"75002": {"logicType": 5, "numId": "99000", "logicParams": [["75102", "1"]]},
                               "75003": {"logicType": 1, "numId": "99000", "hitColor": 1,
                                         "logicParams": [["5", "10000"]]}})");
    // Half a second of burning, with a look of its own on the holder and rows resolved at the caster's level.
    setRows("Buff", R"({"75102": {"type": 2, "logicType": 1, "existTime": "500", "interval": "100",
                                  "effectiveTimes": -1, "logicParams": [["5", "0"]], "effectParams": [["1"]]}})");
    enterBattle();
    step();
    BattleDebugTool::isDebug = false;  // as the game's scripts leave it: the debug label is a new text each frame
    const auto skill = giveSkill(car(), "99000");
    const auto burn = effectOf(*skill, "75002");
    const auto flash = effectOf(*skill, "75003");
    RoleList horde;
    for (int i = 0; i < 10; ++i) horde.push_back(&spawnMonster(static_cast<float>(i) * 30000, 30000));
    const RoleList flashed(horde.begin(), horde.begin() + 5);
    // The car sets the whole horde burning and hits half of it, which flashes and shows longer numbers than the burns.
    const auto burnAndFlash = [&] {
        SkillActionTrigger::checkSkillAction(car(), *burn, &horde);
        SkillActionTrigger::checkSkillAction(car(), *flash, &flashed);
        step(10);
    };
    // Each round ends every buff, and the flashed half comes back as new lives of its units.
    for (int round = 0; round < 2; ++round) {
        burnAndFlash();
        step(35);
        for (int i = 0; i < 5; ++i) {
            battle().objControler->destoryRole(horde[i]);
            ASSERT_EQ(&spawnMonster(static_cast<float>(i) * 30000, 30000), horde[i]);
        }
    }
    reports.reserve(reports.size() + 100);  // the scripts' end of the energy report is not the battle's

    const AllocationCounter allocations;
    burnAndFlash();
    EXPECT_EQ(allocations.count(), 0u);
    for (InstanceLogical* monster : horde) {
        EXPECT_TRUE(monster->getBuffById("75102"));
        EXPECT_TRUE(monster->getOneFllowEffect("effect_test"));
        EXPECT_LT(monster->hp(), monster->maxHp());
    }
}

TEST_F(HitAllocationTest, AQuietFrameInWhichViewsAreTintedForTheFirstTimeAllocatesNothing) {
    setRows("BaseAttribute", R"({"2001": {"baseAttribute": [[1, 10, 0], [3, 1000000, 0]]}})");
    setRows("SkillEffect", R"({"75003": {"logicType": 1, "numId": "99000", "hitColor": 1,
                                         "logicParams": [["5", "10000"]]}})");
    enterBattle();
    step();
    BattleDebugTool::isDebug = false;  // as the game's scripts leave it: the debug label is a new text each frame
    const auto skill = giveSkill(car(), "99000");
    const auto flash = effectOf(*skill, "75003");
    const auto flashRow = [&](const RoleList& row) { SkillActionTrigger::checkSkillAction(car(), *flash, &row); };
    const auto spawnRow = [&](float z) {
        RoleList row;
        for (int i = 0; i < 10; ++i) row.push_back(&spawnMonster(static_cast<float>(i) * 30000, z));
        return row;
    };
    const auto isTinted = [](const InstanceLogical* monster) {
        const Material& material = *monster->modelNode()->getComponent<SpriteRenderer>()->sharedMaterial();
        return material.shader()->name.starts_with("Custom/ColorTrans/");
    };
    // Flashes of other views first, so that the tweens' and the numbers' pools hold what a row of flashes asks for.
    const RoleList warm = spawnRow(30000);
    for (int round = 0; round < 2; ++round) {
        flashRow(warm);
        step(120);
    }
    // Ten views never tinted: half of them made for this row, half taken from the pool by new lives of their units.
    const RoleList fresh = spawnRow(60000);
    for (int i = 0; i < 5; ++i) {
        battle().objControler->destoryRole(fresh[i]);
        ASSERT_EQ(&spawnMonster(static_cast<float>(i) * 30000, 60000), fresh[i]);
    }
    step(60);  // the row's bodies take their shapes, and the car's skills their targets among twenty
    reports.reserve(reports.size() + 100);  // the scripts' end of the energy report is not the battle's

    const AllocationCounter allocations;
    flashRow(fresh);
    step();
    const auto tinted = std::ranges::count_if(fresh, isTinted);
    step(10);
    EXPECT_EQ(allocations.count(), 0u);
    EXPECT_EQ(tinted, 10);
}

TEST_F(HitAllocationTest, AQuietFrameInWhichTheCarSummonsATurretThatFiresAllocatesNothing) {
    setRows("BaseAttribute", R"({"2001": {"baseAttribute": [[1, 10, 0], [3, 1000000, 0]]}})");
    setRows("Monster", R"({"2003": {"spine": "monster_test", "type": 3, "attribute": "2001", "attackType": 1,
                                    "mass": 10000, "size": [6000, 6000], "skill": ["75030"]}})");
    setRows("Target", R"({"75031": {"targetRange": 1, "targetGroup": 2, "targetNumber": 5,
                                    "rangeParams": [[1000000, 0, 0]]}})");
    // A turret that lives half a second and fires at five of the horde every few frames.
    setRows("Skill", R"({"75030": {"skillType": 1, "group": 75030, "target": 75031, "cdTime": 100,
                                   "skillEffect": [["75032", 0, 1, 0, 0]]}})");
    setRows("SkillEffect", R"({"75032": {"logicType": 1, "numId": "75030", "logicParams": [["5", "10000"]]},
                               "75033": {"logicType": 11, "numId": "99000",
                                         "logicParams": [["10000", "0", "2003", "500"]]}})");
    enterBattle();
    step();
    BattleDebugTool::isDebug = false;  // as the game's scripts leave it: the debug label is a new text each frame
    const auto skill = giveSkill(car(), "99000");
    const auto summon = effectOf(*skill, "75033");
    RoleList horde;
    for (int i = 0; i < 10; ++i) horde.push_back(&spawnMonster(static_cast<float>(i) * 30000, 60000));
    const RoleList self{&car()};
    const auto hordeHp = [&] {
        float hp = 0;
        for (const InstanceLogical* monster : horde) hp += monster->hp();
        return hp;
    };
    // Turrets' lives before: each is taken from the pool by the next summon and given new skills, while the skills it
    // had go, with their records.
    for (int round = 0; round < 4; ++round) {
        SkillActionTrigger::checkSkillAction(car(), *summon, &self);
        step(60);
    }
    reports.reserve(reports.size() + 100);  // the scripts' end of the energy report is not the battle's
    const float hpBefore = hordeHp();

    const AllocationCounter allocations;
    SkillActionTrigger::checkSkillAction(car(), *summon, &self);
    step(20);
    EXPECT_EQ(allocations.count(), 0u);
    EXPECT_LT(hordeHp(), hpBefore);
}

TEST_F(HitAllocationTest, RowsAndTargetListsTakeTheRoomOfLongerSpareListsThanTheLastGivenBack) {
    enterBattle();
    step();
    RoleList horde;
    for (int i = 0; i < 40; ++i) horde.push_back(&spawnMonster(static_cast<float>(i % 8) * 10000, 30000));
    // What records made and dropped before gave back: a long list, then a short one on top of it.
    const auto giveBackLongThenShort = [](auto element) {
        using List = std::vector<decltype(element)>;
        List longer(64), shorter(2);
        SpareLists<decltype(element)>::giveBack(longer);
        SpareLists<decltype(element)>::giveBack(shorter);
    };

    // A record's rows of parameters, one of them longer than the last row given back.
    giveBackLongThenShort(0);
    giveBackLongThenShort(IntArr1());
    const std::vector<StrArr1> levelValues = {{"1", "2", "3", "4", "5", "6", "7", "8"}};
    IntArr2 rows;
    {
        const AllocationCounter allocations;
        takeSpareRows(levelValues, rows);
        resolveRows(levelValues, rows, [](const std::string& cell) { return std::stoi(cell); });
        EXPECT_EQ(allocations.count(), 0u);
    }
    EXPECT_EQ(rows, (IntArr2{{1, 2, 3, 4, 5, 6, 7, 8}}));
    giveBackRows(rows);

    // A list of targets with room for fewer than the crowd that gathered in the circle.
    giveBackLongThenShort(static_cast<InstanceLogical*>(nullptr));
    RoleList chosen = SpareLists<InstanceLogical*>::take();
    chosen.push_back(&car());
    {
        const AllocationCounter allocations;
        ChooseTrigger::chooseRoleByCircle(car(), {.radius = 1000000}, horde, chosen, {});
        EXPECT_EQ(allocations.count(), 0u);
    }
    ASSERT_EQ(chosen.size(), horde.size() + 1);
    EXPECT_EQ(chosen.front(), &car());
    EXPECT_TRUE(std::equal(horde.begin(), horde.end(), chosen.begin() + 1));
    SpareLists<InstanceLogical*>::giveBack(chosen);
}

}  // namespace
}  // namespace cb
