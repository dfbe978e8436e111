/*
 * Checks how the battle's objControler makes, pools and takes back roles, effects, dropped
 * equipment, drop items and carnival gates. Rows given with setRows are in place before
 * enterBattle, so the battle builds its objects from them. Tests keep raw pointers and never
 * delete them: an object goes back through destoryRole, destoryInstance or destoryInstanceArr, and
 * comparing addresses on the next request shows whether the pool handed out the same one.
 */
#include <string>
#include <vector>

#include <fmt/format.h>
#include <gtest/gtest.h>

#include "battle/BattleFixture.h"
#include "battle/presentation/BattleRoleView.h"
#include "battle/presentation/RoleHealthBar.h"
#include "battle/skills/BattleSkillData.h"
#include "battle/skills/SkillActionData.h"
#include "battle/units/effects/InstanceEffect.h"
#include "battle/units/field/InstanceCarnival.h"
#include "battle/units/field/InstanceEquip.h"
#include "battle/units/layers/InstanceLogical.h"
#include "engine/assets/Sprite.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/scene/SceneObject.h"
#include "engine/ui/Text.h"

namespace cb {

namespace {

class BattleObjControlerTest : public BattleFixture {
protected:
    // The Equip rows below name these icons, and pictureOf tells them apart by sprite name alone,
    // so both need an image of their own.
    void addOwnContent() override {
        for (const char* icon : {"eq_plain", "eq_rare"})
            addImage("img_equipicon", fmt::format("Assets/Images/equipicon/{}", icon));
    }

    // Null when the instance has no view. A view must already have its currentAni, since that is
    // followed without a check.
    static SceneObject* modelOf(const InstanceBasic& instance) {
        return instance.myView() ? instance.myView()->currentAni->__cobject.get() : nullptr;
    }

    // A missing model, renderer or sprite gives an empty string, so a wrong picture shows up as a
    // failed comparison and not as a crash.
    static std::string pictureOf(const InstanceBasic& instance) {
        const SceneObject* model = modelOf(instance);
        const SpriteRenderer* renderer = model ? model->getComponent<SpriteRenderer>() : nullptr;
        return renderer && renderer->sprite ? renderer->sprite->name : "";
    }

    InstanceLogical* monster(std::string_view id, int level) {
        // The level is written into a clone, which keeps it out of the data that getMonsterData
        // returned for this id.
        Json data = battle().objControler->getMonsterData(id, noBonusAttrId).clone();
        data.set("level", level);
        InstanceLogical* role = battle().objControler->createRole(id, data, 0, 60000, BattleConst::LIFE_MONSTER,
                                                                  BattleConst::camp_enemy, 0, 0, 0);
        return role;
    }
};

// The ids and levels are chosen so that joining them without a separator gives the same text: "1"
// with 11 and "11" with 1 both read "111". A pool keyed that way would hand out a role of the
// wrong monster.
TEST_F(BattleObjControlerTest, RolesOfOtherIdsAndLevelsNeverShareAPool) {
    setRows("Monster", R"({"1": {"spine": "monster_test", "type": 3, "attribute": "2001", "size": [6000, 6000]},
                           "11": {"spine": "monster_test", "type": 3, "attribute": "2001", "size": [6000, 6000]}})");
    enterBattle();
    InstanceLogical* first = monster("1", 11);
    ASSERT_NE(first, nullptr);
    battle().objControler->destoryRole(first);
    EXPECT_FALSE(first->checkIsUsing());

    InstanceLogical* other = monster("11", 1);
    ASSERT_NE(other, nullptr);
    EXPECT_NE(other, first);
    EXPECT_EQ(other->dataId, "11");
    // The same id and level must still find the first role. Without this, the test would also pass
    // if nothing were ever pooled.
    InstanceLogical* again = monster("1", 11);
    EXPECT_EQ(again, first);
}

TEST_F(BattleObjControlerTest, ARoleGoesBackToItsPoolOnceAndReturnsWithItsView) {
    enterBattle();
    InstanceLogical& first = spawnMonster(0, 30000);
    EXPECT_FALSE(contains(battle()._allInstanceArr, &first));  // no skills, no AI: the chase alone moves it
    const BattleRoleView* view = first.myView();
    battle().objControler->destoryRole(&first);
    // The role is given back a second time on purpose. If it entered the pool twice, the two
    // spawns below would both receive it and share one object.
    battle().objControler->destoryInstance(&first);

    InstanceLogical& again = spawnMonster(0, 30000);
    InstanceLogical& other = spawnMonster(0, 40000);
    EXPECT_EQ(&again, &first);
    EXPECT_EQ(again.myView(), view);
    EXPECT_NE(&other, &first);
}

TEST_F(BattleObjControlerTest, ARoleTakenFromItsPoolAgainLetsGoOfTheSkillsOfItsLastLifeOnceNothingUsesThem) {
    setRows("Monster", R"({"1": {"spine": "monster_test", "type": 3, "attribute": "2001", "size": [6000, 6000],
                                 "skill": ["81000"]}})");
    // A skill whose two effects point back at it.
    setRows("Skill", R"({"81000": {"group": 81000, "target": 99000, "cdTime": 1000,
                                   "skillEffect": [["81001", 0, 1, 0, 0], ["81001", 0, 1, 0, 0]]}})");
    setRows("SkillEffect", R"({"81001": {"logicType": 1, "target": 99000}})");
    enterBattle();
    // Gives the role back and returns only a weak pointer to its skill, so the test itself does
    // not keep the skill alive. It must be called while the role is in use and has exactly one
    // skill.
    const auto lastLife = [&](InstanceLogical* role) {
        EXPECT_EQ(role->normalSkills.size(), 1u);
        const std::weak_ptr<BattleSkillData> skill = role->normalSkills.at(0);
        battle().objControler->destoryRole(role);
        battle().objControler->destoryInstance(role);
        return skill;
    };

    InstanceLogical* first = monster("1", 1);
    ASSERT_NE(first, nullptr);
    const std::weak_ptr<BattleSkillData> forgotten = lastLife(first);
    InstanceLogical* again = monster("1", 1);
    ASSERT_EQ(again, first);
    // Skill and effects point at each other, so their counts cannot reach zero by themselves. By
    // the time the role has been taken again, that ring must have been cut.
    EXPECT_TRUE(forgotten.expired());

    // An effect still in flight keeps the skill whole, until it lands.
    const std::weak_ptr<BattleSkillData> held = lastLife(again);
    // One effect is held here as a flying projectile would hold it. Taking the role again must
    // then leave the skill whole: both effects still listed, and the effect's way back to its
    // skill intact.
    std::shared_ptr<SkillActionData> inFlight = held.lock()->skillActionArr.at(0);
    EXPECT_EQ(monster("1", 1), first);
    ASSERT_FALSE(held.expired());
    EXPECT_EQ(held.lock()->skillActionArr.size(), 2u);
    EXPECT_EQ(inFlight->skill, held.lock());
    // Letting go of the effect is followed by one more return and one more request for the role,
    // and only after these must the held skill be gone.
    inFlight = nullptr;
    lastLife(first);
    EXPECT_EQ(monster("1", 1), first);
    EXPECT_TRUE(held.expired());
}

TEST_F(BattleObjControlerTest, TheShowcaseEnlargesTheCarAndEffectsAndGivesNoHealthBar) {
    // Answers 0 when there is no effect or no view, a scale that none of the expectations below
    // accept.
    const auto effectScale = [&](const char* id) {
        InstanceEffect* effect = battle().objControler->createEffect(Json::object({{"id", id}, {"index", 0}}));
        return effect && effect->myView() ? effect->myView()->_viewScale : 0;
    };
    enterBattle(R"({"gameMode": 7})");
    EXPECT_FLOAT_EQ(car().myView()->_viewScale, 2.5f);
    EXPECT_EQ(car().hpBar, nullptr);
    EXPECT_FLOAT_EQ(effectScale("effect_test"), 1.6f);
    // The showcase has to be left before the ordinary battle starts, which then serves as the
    // comparison: scale 1 and a health bar.
    battle().exitBattle();

    enterBattle();
    EXPECT_FLOAT_EQ(car().myView()->_viewScale, 1);
    EXPECT_NE(car().hpBar, nullptr);
    EXPECT_FLOAT_EQ(effectScale("effect_xue1"), 1);
}

TEST_F(BattleObjControlerTest, DroppedEquipmentShowsTheIconOfItsQualityEachTime) {
    setRows("Equip", R"({"7": {"1": {"icon": "eq_plain"}, "2": {"icon": "eq_rare"}}})", true);
    enterBattle();
    // In this row the second number is the equipment's id and the third its quality: 7 and 1 lead
    // to the icon "eq_plain".
    battle().objControler->createOneDropEquip({0, 7, 1, 1}, 0, 30000);
    ASSERT_EQ(battle()._equipArr.size(), 1u);
    InstanceEquip* plain = battle()._equipArr[0];
    EXPECT_EQ(pictureOf(*plain), "eq_plain");
    EXPECT_EQ(plain->getQuality(), 1);
    battle().objControler->destoryInstance(plain);
    // The piece is also removed from the battle's list by hand, so that the next count of 1 stands
    // for the new piece alone.
    std::erase(battle()._equipArr, plain);

    battle().objControler->createOneDropEquip({0, 7, 2, 1}, 0, 30000);
    ASSERT_EQ(battle()._equipArr.size(), 1u);
    InstanceEquip* rare = battle()._equipArr[0];
    EXPECT_EQ(rare, plain);  // the same pooled object
    // The object still carried "eq_plain" from its last use, so the picture has to be set on every
    // request and not just when the object is first made.
    EXPECT_EQ(pictureOf(*rare), "eq_rare");
    EXPECT_EQ(rare->getQuality(), 2);

    // A short row or an unknown quality is logged and places nothing.
    battle().objControler->createOneDropEquip({0, 7}, 0, 0);
    // Equipment 7 has rows for qualities 1 and 2 only, so quality 9 finds none. The one piece
    // counted below is still the rare one.
    battle().objControler->createOneDropEquip({0, 7, 9, 1}, 0, 0);
    EXPECT_EQ(battle()._equipArr.size(), 1u);
    takeErrors();
}

TEST_F(BattleObjControlerTest, OnlyBoxesOfDropsBecomeObjects) {
    enterBattle();
    battle().objControler->createOneDropItem({0, 11, 1}, 0, 30000);  // experience
    EXPECT_TRUE(battle()._boxItemArr.empty());
    // A row of a single number is too short to name an item, and it must leave the list empty as
    // well.
    battle().objControler->createOneDropItem({0}, 0, 30000);
    EXPECT_TRUE(battle()._boxItemArr.empty());
    takeErrors();
}

TEST_F(BattleObjControlerTest, CarnivalGatesStandApartAndShowTheirRules) {
    enterBattle();
    struct Case {
        std::vector<int> rule;
        bool isGain;
        bool isAttack;
        const char* caption;
    };
    // The second number of a rule is an amount to add, the third a factor in ten-thousandths whose
    // sign picks the operation: 20000 shows as "*2", -30000 as "/3". A rule starting with 1
    // expects the attack mark.
    const Case cases[] = {
        {{1, -3, 0}, false, true, "-3"},        {{1, 4, 0}, true, true, "+4"},
        {{2, 0, 20000}, true, false, "*2"},     {{2, 0, -30000}, false, false, "/3"},
        {{1, 0, -30000, 0}, false, true, "/3"},
    };
    for (const Case& c : cases) {
        // Clears the gates of the previous case, since the count below expects just the two new
        // ones. In the first round the list holds none yet.
        battle().objControler->destoryInstanceArr(battle().carnivalArray);
        battle().objControler->createOneCarnival({c.rule, c.rule}, 3, 50000, 2, 1);
        ASSERT_EQ(battle().carnivalArray.size(), 2u);
        // Two gates stand 45000 apart, evenly on both sides of the middle: -22500 and 22500.
        EXPECT_FLOAT_EQ(battle().carnivalArray[0]->pos.x, -22500);
        EXPECT_FLOAT_EQ(battle().carnivalArray[1]->pos.x, 22500);
        EXPECT_EQ(battle().carnivalArray[1]->index, 21);
        SceneObject* model = modelOf(*battle().carnivalArray[0]);
        ASSERT_NE(model, nullptr);
        // The model's children are found by position: 0 and 1 are the looks for gain and loss, 5
        // and 4 the marks for attack and for the other kind, 3 the caption. Reordering the
        // prefab's children breaks these checks.
        EXPECT_EQ(model->childAt(0)->activeSelf(), c.isGain) << c.caption;
        EXPECT_EQ(model->childAt(1)->activeSelf(), !c.isGain) << c.caption;
        EXPECT_EQ(model->childAt(5)->activeSelf(), c.isAttack) << c.caption;
        EXPECT_EQ(model->childAt(4)->activeSelf(), !c.isAttack) << c.caption;
        EXPECT_EQ(model->childAt(3)->getComponent<Text>()->text, c.caption);
    }
    battle().objControler->destoryInstanceArr(battle().carnivalArray);
    battle().objControler->createOneCarnival({{2, 1, 0}}, 1, 50000, 0, 0);
    ASSERT_EQ(battle().carnivalArray.size(), 1u);
    // A gate without a neighbour stands in the middle instead of being shifted to one side.
    EXPECT_FLOAT_EQ(battle().carnivalArray[0]->pos.x, 0);
}

}  // namespace
}  // namespace cb
