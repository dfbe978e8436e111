/*
 * Runs skill effects through their handlers in a live battle and looks at what each leaves behind:
 * hp, buffs, energy, positions, summons, areas and bullets. SetUp defines the effects and gives
 * the car the skill they run with. run() goes through checkSkillAction, which also clears what
 * should last for one effect; two tests call runOneSkillAction directly, to see the state before
 * that clearing or to read its result. The rows of the large table share one battle, so they
 * depend on their order and on what earlier rows left.
 */
#include <functional>

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "battle/BattleFixture.h"
#include "battle/skills/BattleAoeData.h"
#include "battle/skills/BuffTrigger.h"
#include "battle/skills/SkillActionTrigger.h"
#include "battle/skills/SkillTools.h"
#include "battle/units/effects/InstanceBullet.h"

namespace cb {
namespace {

using namespace skilltest;

// logicType selects the handler. 75016 uses the same one as 75013 but adds a delay of 500 ms as
// its last parameter, and 75015 names a type that has no handler.
constexpr std::string_view effectRows = R"({
    "75001": {"logicType": 1, "numId": "75000", "logicParams": [["5", "10000"]]},
    "75002": {"logicType": 2, "numId": "75000", "logicParams": [["50", "0"]]},
    "75003": {"logicType": 3, "numId": "75000", "logicParams": [["5000"]]},
    "75004": {"logicType": 4, "numId": "75000"},
    "75005": {"logicType": 5, "numId": "75000", "logicParams": [["72002", "1"]]},
    "75006": {"logicType": 6, "numId": "75000", "logicParams": [["1", "72002"]]},
    "75007": {"logicType": 7, "numId": "75000", "logicParams": [["10", "1000"]]},
    "75008": {"logicType": 8, "numId": "75000", "logicParams": [["500", "0"]]},
    "75009": {"logicType": 9, "numId": "75000", "logicParams": [["5000"]]},
    "75010": {"logicType": 10, "numId": "75000"},
    "75011": {"logicType": 11, "numId": "75000", "logicParams": [["10000", "0", "2001", "0"]]},
    "75012": {"logicType": 12, "numId": "75000", "logicParams": [["73001"]]},
    "75013": {"logicType": 13, "numId": "75000", "logicParams": [["74001", "0", "0", "0"]]},
    "75014": {"logicType": 14, "numId": "75000", "logicParams": [["10000", "60000"]]},
    "75015": {"logicType": 15, "numId": "75000"},
    "75016": {"logicType": 13, "numId": "75000", "logicParams": [["74001", "0", "0", "-1", "0", "500"]]}
})";

class EffectHandlerTest : public BattleFixture {
protected:
    void addOwnContent() override { addSummonBody(); }

    void SetUp() override {
        BattleFixture::SetUp();
        // Hp of 100000 lets the monster outlast the damage rows, and a revival at 5000
        // ten-thousandths then gives the 50000 expected of 75009.
        setRows("BaseAttribute", R"({"2001": {"baseAttribute": [[1, 10, 0], [3, 100000, 0], [13, 10000, 0]]}})");
        setRows("Skill", R"({"75000": {"group": 75000, "target": 99000}})");
        setRows("SkillEffect", effectRows);
        // The buff lasts 1000 ms, so it is still running one step later when 75006 takes it off;
        // its absence is then not due to time.
        setRows("Buff",
                R"({"72002": {"type": 1, "logicType": 2, "existTime": "1000", "logicParams": [["1", "100", "0"]]}})");
        setRows("AoeEffect", R"({"73001": {"existTime": 1000, "interval": 500, "effectiveTimes": -1}})");
        setRows("Bullet", R"({"74001": {"model": "bullet_test", "type": 1, "pathParams": [60000, 2000]}})");
        enterBattle();
        step();
        monster = &spawnMonster(0, 300000);
        skill = giveSkill(car(), "75000");
    }

    /// Runs the effect from the car on the targets, by the road every effect takes.
    void run(std::string_view effectId, RoleList targets) {
        // The pointer leads to this function's own copy of the list, which is gone after the
        // return, so an effect that acts later has to keep its targets itself.
        const auto effect = effectOf(*skill, effectId);
        SkillActionTrigger::checkSkillAction(car(), *effect, &targets);
    }

    InstanceLogical* monster = nullptr;
    std::shared_ptr<BattleSkillData> skill;
};

TEST_F(EffectHandlerTest, EveryHandlerDoesItsWorkInABattle) {
    struct Case {
        const char* effectId;
        std::function<void()> arrange;
        // A function rather than a list, as are the other steps, so that each is evaluated when
        // its row runs and not when the table is built.
        std::function<RoleList()> targets;
        std::function<void()> check;
    };
    InstanceLogical& car = this->car();
    InstanceLogical& monster = *this->monster;
    const auto onMonster = [&] { return RoleList{&monster}; };
    const auto onCar = [&] { return RoleList{&car}; };
    // Written by a row's arrange and read by its check; the lambdas hold references, so these must
    // live as long as the table.
    float hpBefore = 0, energyBefore = 0;
    size_t countBefore = 0;
    // Keep the order: 75006 removes the buff that 75005 put on, and 75010 needs the monster that
    // 75009 has revived.
    const Case cases[] = {
        {"75001", [&] { hpBefore = monster.hp(); }, onMonster,
         [&] { EXPECT_FLOAT_EQ(hpBefore - monster.hp(), 105); }},  // 100 x 1 + 5
        {"75002", [&] { car.setHp(500); }, onCar, [&] { EXPECT_FLOAT_EQ(car.hp(), 550); }},
        {"75003", [] {}, onMonster, [&] { EXPECT_EQ(attr(car, 905), 0); }},  // one-shot: gone when the effect ends
        {"75004", [&] { hpBefore = monster.hp(); }, onMonster, [&] { EXPECT_FLOAT_EQ(monster.hp(), hpBefore); }},
        {"75005", [] {}, onMonster, [&] { EXPECT_TRUE(monster.getBuffById("72002")); }},
        {"75006", [] {}, onMonster, [&] { EXPECT_FALSE(monster.getBuffById("72002")); }},
        {"75007",
         [&] {
             // Attribute 302 is the base of the percentage part, fixed here so that 1000
             // ten-thousandths of it come to 100.
             setAttr(car, 302, 1000);
             car.energy = energyBefore = 500;
         },
         onCar, [&] { EXPECT_FLOAT_EQ(car.energy - energyBefore, 110); }},  // 10 + 10 % of 1000
        {"75008", [] {}, onMonster,
         [&] {
             // The jump is done at once, so the place is compared before any step; _viewWay
             // decides on which side of the monster the car lands.
             EXPECT_FLOAT_EQ(car.pos.x, monster.pos.x + 60 * monster._viewWay);
             EXPECT_FLOAT_EQ(car.pos.z, monster.pos.z);
             step(30);
             EXPECT_NEAR(car.pos.z, 0, 1000);  // back after 500 ms, give or take its own driving
         }},
        {"75009", [&] { monster.setHp(0); }, onMonster, [&] { EXPECT_FLOAT_EQ(monster.hp(), 50000); }},
        {"75010",
         [&] {
             // The hit is recorded on the car, which reflects it, and the target takes the damage.
             // An amount of 2.5 tells rounding to even from rounding up, which would give 3.
             hpBefore = monster.hp();
             car.tempBeUsedValue = {BattleConst::damage_normal, 2.5f, &monster};
         },
         onMonster, [&] { EXPECT_FLOAT_EQ(hpBefore - monster.hp(), 2); }},  // 2.5 rounds to the even 2
        {"75011", [&] { countBefore = car.campArr->size(); }, onMonster,
         [&] { EXPECT_EQ(car.campArr->size(), countBefore + 1); }},  // one summon for the one target
        {"75012", [] {}, onMonster,
         [&] {
             // Guards the index below, since reading element 0 of an empty array is undefined. On
             // failure it leaves just this lambda, and the table goes on.
             ASSERT_EQ(skill->aoeArr.size(), 1u);
             EXPECT_FLOAT_EQ(skill->aoeArr[0]->initTargtPos.z, monster.pos.z);
         }},
        {"75013", [&] { countBefore = battle().getBulletArr(BattleConst::camp_player).size(); }, onMonster,
         [&] { EXPECT_EQ(battle().getBulletArr(BattleConst::camp_player).size(), countBefore + 1); }},
        {"75014", [] {}, onMonster,
         [&] {
             // Unlike the jump of 75008, this movement takes time, so nothing can be seen until
             // the battle has stepped.
             step(2);
             EXPECT_GT(car.pos.z, 0);  // on its way to the monster
         }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.effectId);
        c.arrange();
        run(c.effectId, c.targets());
        c.check();
        // Stepping comes after the check, so that the battle's own movement and attacks do not
        // blur the result just measured.
        step();
    }
}

TEST_F(EffectHandlerTest, LifestealLastsForTheRunOfOneEffect) {
    RoleList targets{monster};
    const auto effect = effectOf(*skill, "75003");
    // The inner call leaves the lifesteal attribute standing, which run() would have cleared at
    // the end of the effect.
    EXPECT_TRUE(SkillActionTrigger::runOneSkillAction(car(), *skill, *effect, targets));
    EXPECT_EQ(attr(car(), 905), 5000);

    // Low hp leaves room for the healing: half of 105 is 52.5, which arrives as 52, so 100 becomes
    // 152.
    car().setHp(100);
    run("75001", targets);  // 105 damage, half of it back
    EXPECT_FLOAT_EQ(car().hp(), 152);
    EXPECT_EQ(attr(car(), 905), 0);
}

TEST_F(EffectHandlerTest, ReflectingWithoutALastHitDoesNothing) {
    const float hpBefore = monster->hp();
    // No hit has been recorded on the car here, so there is neither an amount nor an attacker to
    // work from.
    run("75010", {monster});
    EXPECT_FLOAT_EQ(monster->hp(), hpBefore);
}

TEST_F(EffectHandlerTest, AnUnknownHandlerIsReportedAndDoesNothingFurther) {
    const auto effect = effectOf(*skill, "75015");
    RoleList targets{monster};
    // Called directly because run() drops the result, and the failure has to be visible to the
    // caller as well as in the log.
    EXPECT_FALSE(SkillActionTrigger::runOneSkillAction(car(), *skill, *effect, targets));
    EXPECT_THAT(takeErrors(), testing::ElementsAre(testing::HasSubstr("skillactionError")));
}

TEST_F(EffectHandlerTest, ADelayedBulletFliesAtTheTargetOfItsOwnRun) {
    // One run at the monster ahead, one at once after it at a monster to the side; each bullet aims at its own.
    const PointExpand& at = car().pos;
    InstanceLogical& ahead = spawnMonster(at.x, at.z + 200000);
    InstanceLogical& aside = spawnMonster(at.x + 200000, at.z);
    const auto effect = effectOf(*skill, "75016");
    for (InstanceLogical* target : {&ahead, &aside}) {
        // This list dies at the end of each turn of the loop, long before the bullets appear. Both
        // runs also share one effect object, so targets stored on it would be overwritten by the
        // second run and both bullets would fly at aside.
        const RoleList targets{target};
        SkillActionTrigger::checkSkillAction(car(), *effect, &targets);
    }
    const auto& bullets = battle().getBulletArr(BattleConst::camp_player);
    // The delay of 500 ms runs out on the 30th step: after 29 nothing may fly yet, after one more
    // both bullets do.
    step(29);
    EXPECT_TRUE(bullets.empty());
    step(1);
    ASSERT_EQ(bullets.size(), 2u);
    std::vector<PointExpand> from;
    // The course is measured from real movement. Start and end are paired by index, so no bullet
    // may join or leave the array during the ten steps.
    for (const InstanceBullet* bullet : bullets) from.push_back(bullet->pos);
    step(10);
    std::vector<float> angles;  // of their courses
    for (size_t i = 0; i < bullets.size(); ++i) {
        const PointExpand& now = bullets[i]->pos;
        angles.push_back(std::atan2(now.z - from[i].z, now.x - from[i].x) * BattleFunc::radtoAngle);
    }
    // Sorting frees the check from the order of the bullets. aside lies along +x, at 0 degrees,
    // and ahead along +z, at 90; two bullets with a common target would give nearly the same angle
    // twice.
    std::ranges::sort(angles);
    EXPECT_NEAR(angles[0], 0, 2);
    EXPECT_NEAR(angles[1], 90, 2);
}

}  // namespace
}  // namespace cb
