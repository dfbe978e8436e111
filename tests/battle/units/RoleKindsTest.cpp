/*
 * Checks summoned monsters, bosses, the two empty placeholders and the labels that views play,
 * each in a running battle. A test sets its table rows first, since entering the battle builds on
 * them, then places units and either steps frames or changes hp. The outcome is read from the
 * reports sent or from the unit itself.
 */
#include <gtest/gtest.h>

#include "battle/BattleFixture.h"
#include "battle/skills/BattleSkillData.h"
#include "battle/units/layers/InstanceLogical.h"
#include "battle/units/roles/InstanceEmpty.h"
#include "engine/core/Files.h"

namespace cb {

namespace {

class RoleKindsTest : public BattleFixture {
protected:
    /// Of the wave under way, as the skills that summon place them.
    InstanceLogical* summon(int liveFrame) {
        InstanceLogical& summoner = spawnMonster(0, 90000);
        InstanceLogical* summoned = battle().objControler->createSummoned(
            monsterId, battle().objControler->getMonsterData(monsterId, noBonusAttrId), 20000, 60000, summoner,
            liveFrame);
        // The summon is put into its summoner's wave here, after creation; a null result is handed
        // on for the test to assert on.
        if (summoned) summoned->wave = summoner.wave;
        return summoned;
    }
};

TEST_F(RoleKindsTest, ASummonDiesOnceWhenItsTimeIsUpOrWhenKilledFirst) {
    enterBattle();
    InstanceLogical* timed = summon(300);
    ASSERT_NE(timed, nullptr);
    EXPECT_EQ(timed->lifeType, BattleConst::LIFE_SUMMONED);
    // The limit is exact to the frame: alive after 299 of its 300 frames, dead after one more,
    // with a single kill report.
    step(299);
    EXPECT_FALSE(timed->hasDied());
    step(1);
    EXPECT_TRUE(timed->hasDied());
    EXPECT_EQ(reportsOf(BattleConst::callTs_killmons).size(), 1u);

    // Killed with its 100 frames still to run. The 120 steps then carry it past that time, and the
    // count has to stay at 2.
    InstanceLogical* killed = summon(100);
    killed->changeHp(-1000);
    ASSERT_EQ(reportsOf(BattleConst::callTs_killmons).size(), 2u);
    step(120);
    EXPECT_EQ(reportsOf(BattleConst::callTs_killmons).size(), 2u);

    // A live time of 0 means no limit, not an immediate end.
    InstanceLogical* lasting = summon(0);
    step(400);
    EXPECT_FALSE(lasting->hasDied());
}

TEST_F(RoleKindsTest, ABossReportsItsHpOnlyInABossWave) {
    setRows("LevelWave", R"({"1": {"2": {"waveType": 2}}})", true);
    enterBattle();
    InstanceLogical& ordinary = spawnMonster(0, 60000, bossId);
    ordinary.changeHp(-150.7f);
    EXPECT_TRUE(reportsOf(BattleConst::callTs_bosshp).empty());

    InstanceLogical& boss = spawnMonster(0, -60000, bossId);
    // Wave 2 is the one given waveType 2 above; the first boss stays in the wave it was spawned
    // into and reports nothing.
    boss.wave = 2;
    boss.changeHp(-150.7f);
    // 5000 less 150.7 leaves 4849.3, which is sent as the whole number 4849 beside the full 5000.
    const std::vector<Report> reported = reportsOf(BattleConst::callTs_bosshp);
    ASSERT_EQ(reported.size(), 1u);
    EXPECT_EQ(reported[0].a, 4849);
    EXPECT_EQ(reported[0].b, 5000);
}

TEST_F(RoleKindsTest, ThePlaceholdersOwnSkillsAtLevelOneAndNeverTurn) {
    enterBattle();
    InstanceLogical* placeholders[] = {battle().emptyInstance1, battle().emptyInstance2};
    EXPECT_EQ(placeholders[0]->camp, BattleConst::camp_player);
    EXPECT_EQ(placeholders[1]->camp, BattleConst::camp_enemy);
    for (InstanceLogical* placeholder : placeholders) {
        EXPECT_TRUE(placeholder->isEmptyInstance());
        EXPECT_FALSE(placeholder->checkCanRotate());
        EXPECT_EQ(placeholder->getCfgSkillLevel("99001"), 1);
        EXPECT_EQ(placeholder->myView(), nullptr);
    }
    ASSERT_NE(battle().defaultHitSkill, nullptr);
    EXPECT_EQ(battle().defaultHitSkill->owner, battle().emptyInstance2);
}

/// On views that no other test plays: a view reads its row of labels once in a run, so a test that played the usual
/// views before, without these rows, would decide what they show here.
class ViewLabelsTest : public RoleKindsTest {
protected:
    void addOwnContent() override {
        // The new models are copies of existing entries under other names, so only their labels
        // set them apart.
        const Json models = Json::parse(readFile(SOURCE_DIR "/tests/battle/models.json").value())["Role"];
        addModel("Role", "labelled_test", models["monster_test"].dump());
        addModel("Role", "labelled_walker_test", models["walker_test"].dump());
    }
};

TEST_F(ViewLabelsTest, EachViewPlaysTheLabelsOfItsOwnRow) {
    setRows("Monster", R"({"2001": {"spine": "labelled_test"}, "2002": {"spine": "labelled_walker_test"}})");
    // Each row renames one action only, so every view shows both a label from its row and one that
    // falls back to the action's own name.
    setRows("RoleAct", R"({"labelled_test": {"attack": "m_attack"}, "labelled_walker_test": {"dead": "w_dead"}})");
    enterBattle();
    // The walker comes between two monsters of the other view, so labels carried over from one
    // view to the next would show on the second.
    InstanceLogical& first = spawnMonster(0, 60000);
    InstanceLogical& walker = spawnMonster(0, 70000, skeletalMonsterId);
    InstanceLogical& second = spawnMonster(0, 80000);
    for (const InstanceLogical* monster : {&first, &second}) {
        EXPECT_EQ(monster->getViewLabel("attack"), "m_attack");
        EXPECT_EQ(monster->getViewLabel("dead"), "dead");
    }
    EXPECT_EQ(walker.getViewLabel("attack"), "attack");
    EXPECT_EQ(walker.getViewLabel("dead"), "w_dead");
}

}  // namespace
}  // namespace cb
