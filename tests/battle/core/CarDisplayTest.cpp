/*
 * Checks which parts of the car's model are shown once equipment and skills are put on it. The
 * tables set up here lead from a piece of equipment to its skills, and their onStartExpand entries
 * switch parts on top of the base set. Each test enters a battle first, because the car and its
 * view are read from it.
 */
#include <string>

#include <gtest/gtest.h>

#include "battle/BattleFixture.h"
#include "battle/presentation/BattleRoleView.h"
#include "battle/units/roles/InstanceHero.h"
#include "engine/scene/SceneObject.h"
#include "view/wrappers/ViewTools.h"

namespace cb {

namespace {

/// The car's model has the parts gun and armour (hidden by the base set), bumper (shown by it) and a rack of three
/// rockets, slot 1.
class CarDisplayTest : public BattleFixture {
protected:
    void SetUp() override {
        BattleFixture::SetUp();
        setTables(R"({
            "Equip": {"7": {"1": {"equipSkill": [["801"], ["802"], ["803"]]}}},
            "Skill": {"801": {"skillType": 1, "group": 801, "target": 99002, "cdTime": 9000000,
                              "onStartExpand": [["4", "0", "1", "2", "3"]]},
                      "802": {"skillType": 1, "group": 802, "target": 99002, "cdTime": 9000000,
                              "onStartExpand": [["5", "0", "1"], ["4", "0", "0"]]},
                      "803": {"skillType": 1, "group": 803, "target": 99002, "cdTime": 9000000}}})");
    }

    // Reads the part's own flag, not its parent's, so a rocket can count as shown inside a hidden
    // rack. A part that is not found counts as hidden.
    bool isShown(const char* part) const {
        SceneObject* model = car().myView()->currentAni->__cobject.get();
        SceneObject* found = ViewTools::getChildByName(model, part, true);
        return found && found->activeSelf();
    }
};

TEST_F(CarDisplayTest, EquipmentShowsTheSlotsOfItsSkillsOverTheBaseSet) {
    enterBattle();
    battle().addEquips(R"({"a": {"equipId": "7", "quality": "1"}})", false);
    EXPECT_FALSE(isShown("gun"));
    EXPECT_FALSE(isShown("armour"));
    EXPECT_TRUE(isShown("bumper"));
    // Slot 1 shown with its parent, then its second and third parts the other way.
    EXPECT_TRUE(isShown("rack"));
    EXPECT_TRUE(isShown("rocket1"));
    EXPECT_FALSE(isShown("rocket2"));
    EXPECT_FALSE(isShown("rocket3"));
}

TEST_F(CarDisplayTest, AnEmptyTextStillResetsTheBaseSetAndBadEntriesAreSkipped) {
    enterBattle();
    battle().addEquips("", false);
    EXPECT_FALSE(isShown("gun"));
    EXPECT_TRUE(isShown("bumper"));
    EXPECT_FALSE(isShown("rack"));

    // The unknown equipment 8 comes first, so the rocket can only appear if the loop goes on to
    // the next entry after a bad one.
    battle().addEquips(R"({"a": {"equipId": "8", "quality": "1"}, "b": {"equipId": "7", "quality": "1"}})", false);
    EXPECT_TRUE(isShown("rocket1"));
    takeErrors();  // the unknown piece
}

TEST_F(CarDisplayTest, SkillsOfThePayloadJoinTheCarAndUnreadableOnesAreLogged) {
    enterBattle();
    // The car may bring skills of its own, so the test compares with the count before the call.
    const size_t before = car().normalSkills.size();
    battle().showCarDisplay(
        "", R"({"a": {"skillId": "803", "skillLevel": "1"}, "b": {"skillId": "x", "skillLevel": "1"}})", false);
    // Of the two entries only "803" is a number. It adds one skill, while "x" adds none and is
    // logged once.
    EXPECT_EQ(car().normalSkills.size(), before + 1);
    EXPECT_EQ(countLogged("a skill needs a whole"), 1);
    takeErrors();
}

}  // namespace
}  // namespace cb
