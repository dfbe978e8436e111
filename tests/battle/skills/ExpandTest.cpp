/*
 * Hands parameter rows to SkillExpandTrigger::onCheckExpand and looks at what they leave behind:
 * car parts switched on or off, delayed calls waiting, units pushed, messages logged. The first
 * cell of a row picks the handler and the others are its arguments, all written as strings.
 * SetUp() enters the battle and gives the car the skill that expand() passes along; delayed
 * results need step() to run the frames before they can be checked.
 */
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "battle/BattleFixture.h"
#include "battle/presentation/BattleRoleView.h"
#include "battle/skills/SkillExpandTrigger.h"
#include "battle/skills/SkillTools.h"
#include "battle/units/roles/InstanceHero.h"
#include "view/wrappers/ViewTools.h"

namespace cb {
namespace {

using namespace skilltest;

class ExpandTest : public BattleFixture {
protected:
    void SetUp() override {
        BattleFixture::SetUp();
        enterBattle();
        step();
        skill = giveSkill(car(), "99000");
    }

    void expand(const StrArr2& rows, const RoleList* targets = nullptr) {
        SkillExpandTrigger::onCheckExpand(car(), *skill, rows, targets);
    }

    // A part that is not found counts as hidden, and activeSelf() reads the part's own switch, not
    // its parents'.
    bool isShown(std::string_view part) const {
        const SceneObject* node = ViewTools::getChildByName(car().myView()->currentAni->__cobject.get(), part, true);
        return node && node->activeSelf();
    }

    size_t pendingCalls() const {
        const DelayedCalls::Calls* calls = battle().getObjCallFuncList(&car());
        return calls ? calls->size() : 0;
    }

    std::shared_ptr<BattleSkillData> skill;
};

TEST_F(ExpandTest, CarPartsOfAGroupAreSwitchedAfterTheDelay) {
    struct Case {
        const char* key;
        bool listed, others;
    };
    // Key 4 hides the listed parts and shows the rest of the group, key 6 does the reverse, so the
    // second case starts from the opposite of what it expects.
    const Case cases[] = {{"4", false, true}, {"6", true, false}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.key);
        expand({{c.key, "100", "1", "1", "3"}});  // after 6 frames, of rocket1 to rocket3 the first and third
        EXPECT_TRUE(isShown("rack"));             // the group's holder, at once
        step(5);
        const bool before = isShown("rocket2");
        step(1);
        EXPECT_EQ(isShown("rocket1"), c.listed);
        EXPECT_EQ(isShown("rocket3"), c.listed);
        EXPECT_EQ(isShown("rocket2"), c.others);
        EXPECT_NE(before, c.others);
    }
    expand({{"4", "0", "0", "1"}, {"4", "0", "77", "1"}});  // no group, an unknown one: nothing
    step();
    EXPECT_FALSE(isShown("rocket2"));
    EXPECT_TRUE(isShown("rocket1"));
    EXPECT_EQ(takeErrors().size(), 2u);  // the missing "CarSlotCfg" row
}

TEST_F(ExpandTest, ARepeatedSoundReplacesItsPendingPlays) {
    const StrArr2 rows{{"3", "0", std::string(SoundConst::hit_monster), "3", "500"}};
    const size_t before = pendingCalls();
    expand(rows);
    EXPECT_EQ(pendingCalls(), before + 1);
    step(10);
    expand(rows);
    EXPECT_EQ(pendingCalls(), before + 1);
    // The plays fall at frames 0, 30 and 60 after the second call, so 61 steps outlast them and
    // the one repeating call leaves the list.
    step(61);  // three plays, 30 frames apart
    EXPECT_EQ(pendingCalls(), before);
}

TEST_F(ExpandTest, AKnockBackStopsAtTheFirstTargetThatCannotWalk) {
    InstanceLogical& first = spawnMonster(0, 50000);
    InstanceLogical& standing = spawnMonster(10000, 50000);
    InstanceLogical& last = spawnMonster(20000, 50000);
    step();
    standing.cachePhysicsSpeed = 0;
    const float lastZ = last.pos.z;
    const float firstZ = first.pos.z;
    // The order of the list matters: the push goes through it from the front and ends at the unit
    // with speed 0, so the last one is not reached.
    const RoleList targets{&first, &standing, &last};
    expand({{"5", "50000"}}, &targets);
    step(3);
    EXPECT_GT(first.pos.z - firstZ, last.pos.z - lastZ);  // pushed away from the car, the last one spared
}

TEST_F(ExpandTest, KeysWithoutAHandlerAreSkippedQuietly) {
    expand({{"2"}, {"99", "1"}, {}, {"1"}});
    EXPECT_EQ(console.count("连线特效没有目标"), 1);
}

}  // namespace
}  // namespace cb
