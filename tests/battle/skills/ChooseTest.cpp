/*
 * Checks how a skill picks its targets: by group, range shape, role kind, sort order and count,
 * and how a taunt, a lock or the last hit changes the pick. SetUp writes the rows, enters a battle
 * and places three monsters along +x, so that nearest, farthest, weakest and healthiest first give
 * four different orders. Most tests then call choose(), which looks up a rule and runs it from the
 * car; the others go through the role check or the start of a cast. Lists are compared in order,
 * so moving a monster or changing its hp alters many expected results.
 */
#include <numbers>

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "battle/BattleFixture.h"
#include "battle/skills/BattleBuffData.h"
#include "battle/skills/BtChooseTartgetCfg.h"
#include "battle/skills/BuffTrigger.h"
#include "battle/skills/ChooseTrigger.h"
#include "battle/skills/SkillTools.h"

namespace cb {
namespace {

using namespace skilltest;

constexpr double pi = std::numbers::pi;

/// Everyone within a huge circle, ordered by one rule each.
constexpr std::string_view targetRows = R"({
    "76000": {"targetRange": 0, "targetGroup": 0, "targetNumber": 3},
    "76002": {"targetRange": 4, "targetGroup": 2, "targetChoose": [[2]]},
    "76003": {"targetRange": 4, "targetGroup": 2, "targetChoose": [[3]]},
    "76004": {"targetRange": 4, "targetGroup": 2, "targetChoose": [[4]]},
    "76007": {"targetRange": 4, "targetGroup": 2, "targetChoose": [[7]]},
    "76008": {"targetRange": 4, "targetGroup": 2, "targetChoose": [[8]], "targetNumber": 2},
    "76009": {"targetRange": 4, "targetGroup": 2, "targetChoose": [[9]]},
    "76010": {"targetRange": 1, "rangeParams": [[50000, 0, 0]], "targetGroup": 2, "targetChoose": [[7]]},
    "76011": {"targetRange": 3, "rangeParams": [[1000000, 0, 0, 90]], "targetGroup": 2},
    "76012": {"targetRange": 4, "targetGroup": 2, "targetType": [[4, -1]]},
    "76013": {"targetRange": 4, "targetGroup": 4},
    "76014": {"targetRange": 4, "targetGroup": 2, "targetNumber": 1, "targetChoose": [[7]]},
    "76016": {"targetRange": 1, "rangeParams": [[10000, 100000, 0]], "targetGroup": 2},
    "76017": {"targetRange": 2, "rangeParams": [[100000, 20000, 50000, 0]], "targetGroup": 2},
    "76018": {"targetRange": 4, "targetGroup": 5},
    "76015": {"targetRange": 4, "targetGroup": 3}
})";

class ChooseTest : public BattleFixture {
protected:
    // The monsters come last because their places are reckoned from where the car stands after the
    // first step. 10000 of position is one unit, so they stand 3, 20 and 30 units away.
    void SetUp() override {
        BattleFixture::SetUp();
        setRows("Target", targetRows);
        // 76100 sorts its targets nearest first but its moveTarget farthest first, so the cast
        // test can tell which rule set the lock. 76101 has neither moveTarget nor face.
        setRows("Skill", R"({"76100": {"group": 76100, "target": 76007, "moveTarget": 76008, "face": 1},
                             "76101": {"group": 76101, "target": 76014}})");
        setRows("Buff", R"({"72116": {"type": 2, "logicType": 16, "existTime": "-1"}})");
        enterBattle();
        step();
        skill = giveSkill(car(), "99000");
        const PointExpand& at = car().pos;
        // Nearest first; hp ratios 0.9, 0.3, 0.6; hp 90, 30, 60 of 100.
        near = &spawnMonster(at.x + 30000, at.z);
        middle = &spawnMonster(at.x + 200000, at.z);
        far = &spawnMonster(at.x + 300000, at.z);
        near->setHp(90);
        middle->setHp(30);
        far->setHp(60);
    }

    // The aim angle is read from the car at each call, so a test that turns the car must do so
    // before choosing. The shared rule is held in a local until the choice is done.
    RoleList choose(std::string_view targetId) {
        RoleList out;
        const auto rule = BattleFunc::instance().getBtTargetCfg(targetId);
        ChooseTrigger::getSkillTargetRole(car(), *skill, rule.get(), out, {.ang = car().rotationRad});
        return out;
    }

    // Carries skillLockTarget from one choose() to the next, so a lock set by a test holds for its
    // later choices too.
    std::shared_ptr<BattleSkillData> skill;
    InstanceLogical* near = nullptr;
    InstanceLogical* middle = nullptr;
    InstanceLogical* far = nullptr;
};

TEST_F(ChooseTest, RulesOrderTheCandidatesAndTheNumberCutsThem) {
    struct Case {
        const char* targetId;
        std::vector<InstanceLogical*> chosen;
    };
    // 76008 sorts to far, middle, near and then drops near; cutting to two before sorting could
    // keep the wrong pair. The circle of 76010 has a radius of 50000, so near at 30000 is in and
    // middle at 200000 is out.
    const Case cases[] = {
        {"76003", {middle, far, near}},  // lowest hp ratio first
        {"76004", {near, far, middle}},  // highest first
        {"76007", {near, middle, far}},  // nearest first
        {"76008", {far, middle}},        // farthest first, two of them
        {"76009", {middle, far, near}},  // lowest hp first
        {"76010", {near}},               // a circle of 5 units
        {"76012", {}},                   // ground monsters left out
        {"76013", {}},                   // the car's side without the car
        {"76015", {}},                   // no such group
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.targetId);
        EXPECT_EQ(choose(c.targetId), c.chosen);
    }
    // A single matcher stands for exactly one error, so a valid row that finds nobody must stay
    // silent; the unknown group 3 is what gets logged.
    EXPECT_THAT(takeErrors(), testing::ElementsAre(testing::HasSubstr("targetId:76015,groupId:3")));
    EXPECT_EQ(choose("76000"), RoleList{&car()});  // oneself, whatever else the row says
}

TEST_F(ChooseTest, RandomOrderDrawsOnceForEachCandidate) {
    // Draws are counted as a difference, since entering the battle may have used some already. One
    // draw too many would shift the random sequence for whatever follows.
    const int before = draws();
    EXPECT_EQ(choose("76002").size(), 3u);
    EXPECT_EQ(draws() - before, 3);
}

TEST_F(ChooseTest, ASectorSeesAcrossTheHalfTurn) {
    // Facing 179 degrees, the sector of 90 degrees reaches from 134 to 224, which is -136.
    const PointExpand& at = car().pos;
    // The angle -179 is the same as 181, just 2 degrees from the facing of 179. A plain
    // subtraction gives -358, far beyond the half width of 45, so the difference has to be
    // wrapped.
    InstanceLogical& behindSeam = spawnMonster(at.x - 300000, at.z - 300000 * std::tan(pi / 180));  // at -179
    InstanceLogical& outside = spawnMonster(at.x, at.z + 300000);                                   // at 90
    car().setRotationRad(179 * pi / 180);
    const RoleList chosen = choose("76011");
    EXPECT_TRUE(contains(chosen, &behindSeam));
    EXPECT_FALSE(contains(chosen, &outside));
    EXPECT_FALSE(contains(chosen, near));
}

TEST_F(ChooseTest, ACirclesOffsetDoesNotTurnWithTheFacing) {
    // The circle lies 10 units along +x whichever way the car faces; `middle` stands 20 units along +x.
    const PointExpand& at = car().pos;
    InstanceLogical& atOffset = spawnMonster(at.x + 100000, at.z);
    // The circle covers 90000 to 110000 along +x, which leaves out near at 30000 and middle at
    // 200000. An offset that turned with the car would find nobody at the second and third facing.
    for (const double facing : {0.0, pi / 2, pi}) {
        car().setRotationRad(static_cast<float>(facing));
        EXPECT_EQ(choose("76016"), RoleList{&atOffset}) << facing;
    }
}

TEST_F(ChooseTest, ARectangleReachesAlongWhereTheSkillAims) {
    const PointExpand& at = car().pos;
    // Facing +x, this one lies 50000 to the side of a strip that reaches 10000 to either side.
    // After the quarter turn it is inside, and near, now 30000 to the side, drops out.
    InstanceLogical& ahead = spawnMonster(at.x, at.z + 50000);
    car().setRotationRad(0);
    EXPECT_EQ(choose("76017"), RoleList{near});  // 0 to 10 units along +x, 1 across
    car().setRotationRad(static_cast<float>(pi / 2));
    EXPECT_EQ(choose("76017"), RoleList{&ahead});
}

TEST_F(ChooseTest, RoleKindsByRow) {
    InstanceLogical& boss = spawnMonster(0, 500000, bossId);
    struct Case {
        std::vector<int> row;
        const InstanceLogical* other;
        bool passes;
    };
    // Hides the fixture's car(), so that the table can name the car the same way as the monsters.
    InstanceLogical* const car = &this->car();
    // The first value is the kind and decides how the rest is read. Kind 2 takes a side, a value
    // that must be 0 and an optional role type; kinds 3 and 4 take a side and then ids. Side 0
    // accepts both camps, 1 the car's own and 2 the other. In {3, 1, 7, 1001} the 7 does not fit
    // the car but 1001 does, and one match is enough.
    const Case cases[] = {
        {{0}, near, true},
        {{1}, car, true},
        {{1}, near, false},
        {{2, 0, 0}, near, true},
        {{2, 1, 0}, near, false},
        {{2, 1, 0}, car, true},
        {{2, 2, 0}, near, true},
        {{2, 3, 0}, near, false},     // no such side
        {{2, 0, 1}, near, false},     // the third value must be 0
        {{2, 2, 0, 3}, near, true},   // a monster
        {{2, 2, 0, 2}, near, false},  // not a boss
        {{3, 0, 3001}, &boss, true},
        {{3, 0, 2001}, near, false},   // kind 3 is for bosses and cars
        {{3, 2, 1001}, car, false},    // of the wrong camp
        {{3, 1, 7, 1001}, car, true},  // one of the ids
        {{4, 0, 2001}, near, true},
        {{4, 0}, near, false},  // no ids
        {{5}, near, false},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(ChooseTrigger::checkRoleKindCondition(*car, *c.other, c.row, 0), c.passes)
            << testing::PrintToString(c.row);
    }
}

TEST_F(ChooseTest, ACastLocksTheBestOfItsMoveRuleAndFacesItsFirstTarget) {
    const auto locking = giveSkill(car(), "76100");
    // The target rule alone would give near, middle, far; the lock found by the move rule is then
    // put in front.
    EXPECT_EQ(ChooseTrigger::_initSkillChoose(car(), *locking), (RoleList{far, near, middle}));
    EXPECT_EQ(locking->skillLockTarget, far);  // the farthest, at any distance
    EXPECT_NEAR(car().rotationRad, 0, 1e-4);   // turned to it, straight along +x

    // At 400000 this monster would win the move rule if it were asked afresh.
    spawnMonster(car().pos.x + 400000, car().pos.z);
    ChooseTrigger::_initSkillChoose(car(), *locking);
    EXPECT_EQ(locking->skillLockTarget, far);  // kept while it lives, though another is farther now

    const auto aiming = giveSkill(car(), "76101");
    // Turned away from the monsters, so that the aim angle of 0 towards near cannot be mistaken
    // for the kept facing.
    car().setRotationRad(static_cast<float>(pi));
    EXPECT_EQ(ChooseTrigger::_initSkillChoose(car(), *aiming), RoleList{near});
    EXPECT_NEAR(aiming->skillCheckRad, 0, 1e-4);
    EXPECT_NEAR(car().rotationRad, pi, 1e-4);  // without "face" it keeps its facing
}

TEST_F(ChooseTest, TheLastAttackerIsNobodyBeforeTheFirstHit) {
    // Without an attacker on record the result must be an empty list, not a list holding a null
    // pointer.
    EXPECT_EQ(choose("76018"), RoleList{});
    car().tempBeUsedValue = {BattleConst::damage_normal, 5, middle};
    EXPECT_EQ(choose("76018"), RoleList{middle});
}

TEST_F(ChooseTest, ATauntedCarAimsAtItsTaunterUntilItDies) {
    // Effect and buff are set up with far as their caster, which makes it the taunter although
    // near would win by distance.
    const auto effect = effectOf(*giveSkill(*far, "99000"), "99000");
    auto taunt = std::make_shared<BattleBuffData>("72116");
    taunt->setData(*far, *effect, 1);
    ASSERT_TRUE(BuffTrigger::setOneBuff(*far, car(), *effect, taunt));
    EXPECT_EQ(choose("76014"), RoleList{far});
    EXPECT_EQ(choose("76007").size(), 3u);  // only a single target is taunted

    // No step runs between this death and the checks, so the taunt has to end without waiting for
    // a later tick of the battle.
    far->setHp(0);
    EXPECT_EQ(choose("76014"), RoleList{near});
    EXPECT_FALSE(car().getBuffById("72116"));
}

TEST_F(ChooseTest, TheLockedTargetComesFirst) {
    // The lock goes to the front before the list is cut: cutting first would leave 76014 with near
    // alone.
    skill->skillLockTarget = far;
    EXPECT_EQ(choose("76007"), (RoleList{far, near, middle}));
    EXPECT_EQ(choose("76014"), RoleList{far});
}

}  // namespace
}  // namespace cb
