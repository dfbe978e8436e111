#include <gmock/gmock.h>

#include "battle/BattleFixture.h"
#include "battle/presentation/BattleRoleView.h"
#include "battle/presentation/CameraControler.h"
#include "battle/presentation/PerformanceControler.h"
#include "battle/skills/BattleSkillData.h"
#include "battle/skills/BtChooseTartgetCfg.h"
#include "battle/skills/ChooseTrigger.h"
#include "battle/world/cards/BattleCardData.h"
#include "battle/world/cards/CardControler.h"
#include "engine/input/Input.h"
#include "engine/render/Camera.h"
#include "engine/scene/SceneObject.h"
#include "view/wrappers/ViewTools.h"

namespace cb {
namespace {

constexpr int cooldown = 300;

/// Cards dealt by hand: no table fills them and nothing in a battle deals them. The camera looks down at 45 degrees
/// from (15, 20, -10), so the middle of the screen shows the ground at (15, 0, 10), inside the battle's quad
/// (x from 12.67, z from -34 to 20).
class CardTest : public BattleFixture {
protected:
    void addOwnContent() override { addSummonBody(); }

    void SetUp() override {
        BattleFixture::SetUp();
        enterBattle();
        step();
        camera = battle().cameraControler->camera.get();
        battle().cameraControler->camera = nullptr;  // the card's camera stays where it is put
        camera->orthographic = false;
        camera->object().setPosition({15, 20, -10});
        camera->object().setEulerAngles({45, 0, 0});
        card = std::make_shared<BattleCardData>(&battle());
        card->initCd = cooldown;
    }

    /// Where a point of the world shows.
    Vec2 screenOf(Vec3 world) const { return Vec2(camera->worldToScreenPoint(world)); }

    void down(Vec3 world) {
        const Vec2 at = screenOf(world);
        card->onCardTouchDown(at.x, at.y);
    }
    void move(Vec3 world) {
        const Vec2 at = screenOf(world);
        card->onCardTouchMove(at.x, at.y);
    }
    void end(Vec3 world) {
        const Vec2 at = screenOf(world);
        card->onCardTouchEnd(at.x, at.y);
    }

    /// A hero card, and the hero it places, made but not yet in play.
    InstanceLogical& dealHero() {
        card->cardType = BattleConst::card_type_hero;
        InstanceLogical* hero = battle().objControler->onlyCreateRole(
            monsterId, battle().objControler->getMonsterData(monsterId, noBonusAttrId), 0, -50000,
            BattleConst::LIFE_MONSTER, BattleConst::camp_player);
        if (!hero) throw std::runtime_error("no hero");
        card->targetRole = hero;
        return *hero;
    }

    /// A skill placed by dragging, with an indicator of two looks: allowed, refused.
    BattleSkillData& dealAimedSkill(int shape, IntArr1 params) {
        card->cardType = BattleConst::card_type_skill;
        card->targetSkill = battle().objControler->createSkillData("99000", 1, car(), BattleConst::skill_kind_noraml);
        card->targetSkill->isHandleAreaSkill = true;
        auto target = std::make_shared<BtChooseTartgetCfg>();
        target->targetRange = shape;
        target->rangeParams = {std::move(params)};
        card->targetSkill->dragTartgetCfg = target;
        indicator = ViewTools::create3DContainer("skillCue");
        for (const char* look : {"allowed", "refused"}) indicator->addChild(ViewTools::create3DContainer(look));
        battle().performanceControler->skillCueEff = indicator;
        return *card->targetSkill;
    }

    static void expectAt(const InstanceLogical& unit, Vec3 battleUnits) {
        EXPECT_NEAR(unit.pos.x, battleUnits.x, 5);
        EXPECT_NEAR(unit.pos.y, battleUnits.y, 5);
        EXPECT_NEAR(unit.pos.z, battleUnits.z, 5);
    }

    Camera* camera = nullptr;
    std::shared_ptr<BattleCardData> card;
    std::shared_ptr<Base3DViewExpand> indicator;
};

TEST_F(CardTest, AHeroCardDragsItsHeroOverTheFieldAndPlacesItInsideTheQuad) {
    InstanceLogical& hero = dealHero();
    const size_t allies = battle().campArr_1.size();

    down({15, 1, 10});
    EXPECT_EQ(card->state, BattleCardData::Dragged);
    const Vec2 start = screenOf({15, 1, 10});
    card->onCardTouchMove(start.x + 20, start.y - 20);  // not yet more than 20 pixels
    expectAt(hero, {0, BattleFunc::landOffsetY, -50000});

    // Units lie on the plane at height 1; the quad is tested on the ground, along the same ray.
    move({16, 1, 5});
    expectAt(hero, {160000, 10000, 50000});
    EXPECT_TRUE(hero.myView()->visible());
    EXPECT_EQ(card->useState, BattleCardData::InsideQuad);
    move({5, 1, 5});
    expectAt(hero, {50000, 10000, 50000});
    EXPECT_EQ(card->useState, BattleCardData::OutsideQuad);
    move({15, 1, -40});
    EXPECT_EQ(card->useState, BattleCardData::OutsideQuad) << "beyond the quad's depth";

    // In every frame of the drag the card follows the mouse.
    const Vec2 mouse = screenOf({14, 1, 0});
    Input::queueMouseMove(mouse);
    step(2);
    expectAt(hero, {140000, 10000, 0});
    EXPECT_EQ(card->useState, BattleCardData::InsideQuad);

    end({14, 1, 0});
    EXPECT_EQ(card->state, BattleCardData::Deploying);
    EXPECT_EQ(card->leftCd, cooldown);
    down({15, 1, 10});
    EXPECT_EQ(card->state, BattleCardData::Deploying) << "no touch while the units land";

    // Ten frames to come down to the ground, two more before the units join the battle.
    step(10);
    expectAt(hero, {140000, BattleFunc::battleRoleDefaultYpos, 0});
    EXPECT_EQ(battle().campArr_1.size(), allies);
    EXPECT_EQ(hero.useState, BattleConst::instance_use_wait);
    step(2);
    EXPECT_EQ(card->state, BattleCardData::Idle);
    EXPECT_EQ(hero.useState, BattleConst::instance_use_normal);
    EXPECT_EQ(battle().campArr_1.size(), allies + 1);

    // Mouse moves after the drag no longer reach the card.
    Input::queueMouseMove(screenOf({20, 1, 10}));
    step(2);
    expectAt(hero, {140000, BattleFunc::battleRoleDefaultYpos, 0});
}

TEST_F(CardTest, ACardLetGoOutsideTheQuadOrWithoutADragIsNotPlayed) {
    InstanceLogical& hero = dealHero();
    down({15, 1, 10});
    move({5, 1, 5});
    end({5, 1, 5});
    EXPECT_EQ(card->state, BattleCardData::Idle);
    EXPECT_EQ(card->leftCd, 0);
    EXPECT_FALSE(hero.myView()->visible());

    // A tap on a card that needs dragging
    down({15, 1, 10});
    end({15, 1, 10});
    EXPECT_EQ(card->state, BattleCardData::Idle);
    EXPECT_EQ(card->leftCd, 0);

    // A move or an end without a touch-down
    move({16, 1, 5});
    end({16, 1, 5});
    EXPECT_EQ(card->leftCd, 0);
    EXPECT_FALSE(hero.myView()->visible());
}

TEST_F(CardTest, ASoldierCardDescribesItsSoldiersButMakesNone) {
    card->cardType = BattleConst::card_type_soldier;
    card->soldierNums = 3;
    card->linkId = "2001";
    card->level = 2;
    card->modelId = "m7";
    card->setData("17");
    EXPECT_EQ(card->cardId, "") << "a card's row is never read";
    EXPECT_FALSE(card->checkCardResult());

    const Json soldiers = card->createSoldierList(0, 0);
    ASSERT_EQ(soldiers.size(), 3);
    EXPECT_EQ(soldiers[2].dump(), R"({"id":"2001","level":2,"modelId":"m7"})");
    card->linkId = "car";
    EXPECT_EQ(card->createHero(0, 0).find("heroId").asString(), "1001");

    const size_t objects = battle()._allInstanceArr.size();
    const size_t allies = battle().campArr_1.size();
    down({15, 1, 10});
    move({16, 1, 5});
    end({16, 1, 5});
    EXPECT_EQ(card->state, BattleCardData::Deploying);
    EXPECT_EQ(card->leftCd, cooldown);
    step(12);
    EXPECT_EQ(card->state, BattleCardData::Idle);
    EXPECT_EQ(battle()._allInstanceArr.size(), objects);
    EXPECT_EQ(battle().campArr_1.size(), allies);
}

TEST_F(CardTest, ASkillCardIsTappedOrAimed) {
    // Without aiming, a tap plays it, unless the finger strayed more than 50 pixels.
    card->cardType = BattleConst::card_type_skill;
    EXPECT_TRUE(card->checkIsClickToGiveSkill());
    const Vec2 at = screenOf({15, 0, 10});
    for (const auto& [stray, played] : {std::pair{50.0f, true}, {51.0f, false}}) {
        card->leftCd = 0;
        card->onCardTouchDown(at.x, at.y);
        card->onCardTouchMove(at.x + stray, at.y);
        card->onCardTouchEnd(at.x + stray, at.y);
        EXPECT_EQ(card->leftCd, played ? cooldown : 0) << stray;
        EXPECT_EQ(card->useState, 0) << "no feedback while tapping";
    }

    // Aimed, the indicator says whether it may fall there, and it is played only inside the quad.
    dealAimedSkill(ChooseTrigger::RANGE_CIRCLE, {50000});
    card->leftCd = 0;
    down({15, 0, 10});
    move({14, 0, 0});
    EXPECT_TRUE(indicator->getChildAt(0)->visible());
    EXPECT_FALSE(indicator->getChildAt(1)->visible());
    move({15, 0, 30});
    EXPECT_FALSE(indicator->getChildAt(0)->visible());
    EXPECT_TRUE(indicator->getChildAt(1)->visible());
    // A skill needs no margin across: it may fall left of the units' edge.
    move({5, 0, 5});
    EXPECT_EQ(card->useState, BattleCardData::InsideQuad);
    end({5, 0, 5});
    EXPECT_EQ(card->leftCd, cooldown);
    EXPECT_EQ(card->state, BattleCardData::Idle);

    card->leftCd = 0;
    down({15, 0, 10});
    move({15, 0, 30});
    end({15, 0, 30});
    EXPECT_EQ(card->leftCd, 0);
}

TEST_F(CardTest, AnAimedSkillScalesItsIndicatorByItsTarget) {
    struct Case {
        int shape;
        IntArr1 params;
        Vec2 scale;
        int errors;
    };
    for (const Case& c : {Case{ChooseTrigger::RANGE_CIRCLE, {50000}, {1, 1}, 0},
                          Case{ChooseTrigger::RANGE_SECTOR, {100000, 0, 0, 90}, {2, 2}, 0},
                          Case{ChooseTrigger::RANGE_RECT, {100000, 50000}, {1, 0.5f}, 0},
                          Case{ChooseTrigger::RANGE_FULLSCREEN, {100000}, {1, 1}, 1}}) {
        SCOPED_TRACE(c.shape);
        dealAimedSkill(c.shape, c.params);
        indicator->setScale(7, 7, 7);
        down({15, 0, 10});
        move({14, 0, 0});
        EXPECT_FLOAT_EQ(indicator->__cobject->localScale().x, c.scale.x);
        EXPECT_FLOAT_EQ(indicator->__cobject->localScale().z, c.scale.y);
        end({14, 0, 0});
        const std::vector<std::string> errors = takeErrors();
        EXPECT_EQ(errors.size(), c.errors);
        if (c.errors) {
            EXPECT_EQ(countLogged("这个手动选择区域技能99000配置的targetRange错误,4"), 1);
        }
    }

    dealAimedSkill(ChooseTrigger::RANGE_CIRCLE, {50000});
    card->targetSkill->dragTartgetCfg = nullptr;
    indicator->setScale(7, 7, 7);
    down({15, 0, 10});
    move({14, 0, 0});
    EXPECT_EQ(indicator->__cobject->localScale().x, 7);
    EXPECT_EQ(countLogged("这个技能99000没有配置target"), 1);
    EXPECT_THAT(takeErrors(), testing::SizeIs(1));
}

TEST_F(CardTest, AHandDealsItsCardsInOrderAndTakesBackWhatTheyHeld) {
    CardControler hand(&battle());
    hand.setData(Json());
    hand.setData(Json::array());
    EXPECT_EQ(countLogged("没有传递cardList属性"), 2);
    EXPECT_THAT(takeErrors(), testing::SizeIs(2));
    EXPECT_TRUE(hand.cardDataList.empty());

    hand.setData(Json::parse(R"(["31", "32", "33"])"));
    ASSERT_EQ(hand.cardDataList.size(), 3u);
    for (int i = 0; i < 3; ++i) EXPECT_EQ(hand.cardDataList[i]->cardIndex, i);
    hand.cardDataList[1]->cardId = "32";
    hand.cardDataList[2]->cardId = "32";
    EXPECT_EQ(hand.getCardById("32"), hand.cardDataList[1]);
    EXPECT_EQ(hand.getCardById("31"), nullptr);

    // A hero in play goes back to its pool with the hand; one in mid-drag is only let go.
    card = hand.cardDataList[0];
    card->initCd = cooldown;
    InstanceLogical& placed = dealHero();
    down({15, 1, 10});
    move({16, 1, 5});
    end({16, 1, 5});
    step(12);
    ASSERT_EQ(placed.useState, BattleConst::instance_use_normal);

    card = hand.cardDataList[1];
    InstanceLogical& dragged = dealHero();
    down({15, 1, 10});
    move({16, 1, 5});
    hand.onExitBattle();
    EXPECT_TRUE(hand.cardDataList.empty());
    EXPECT_EQ(placed.useState, BattleConst::instance_use_cache);
    EXPECT_EQ(dragged.useState, BattleConst::instance_use_wait);
    EXPECT_EQ(card->targetRole, nullptr);
    Input::queueMouseMove(screenOf({20, 1, 10}));
    step(2);
    expectAt(dragged, {160000, 10000, 50000});
}

}  // namespace
}  // namespace cb
