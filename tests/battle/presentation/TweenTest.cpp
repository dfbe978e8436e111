/*
 * Checks how tweens move battle units and views, by counting logic frames. The fixture binds its
 * own methods as callbacks, which collect end tags and eased values in vectors, so a test can
 * compare what arrived, how often and in what order. Each test enters the battle and steps once
 * before it starts a tween. tick() then steps the tweens alone, while the last test runs whole
 * battle frames.
 */
#include <cmath>
#include <vector>

#include <gmock/gmock.h>

#include "battle/BattleFixture.h"
#include "battle/presentation/BattleTweenControler.h"
#include "battle/world/drops/InstanceBox.h"
#include "engine/scene/Scene.h"
#include "engine/ui/RectTransform.h"
#include "view/wrappers/BaseViewExpand.h"
#include "view/wrappers/ViewTools.h"

namespace cb {
namespace {

using testing::ElementsAre;
using testing::FloatNear;
using testing::Pointwise;

class TweenTest : public BattleFixture, public Object {
public:
    BattleTweenControler& tweens() const { return *battle().tweenControler; }
    /// One logic frame of the tweens alone, so that nothing else moves the monster.
    void tick(int count = 1) const {
        for (int i = 0; i < count; ++i) tweens().updateFrame();
    }

    void ended(const Value& tag) { endings.push_back(tag.asInt()); }
    CommonCallBack1 onEnd() { return {this, &TweenTest::ended}; }
    void eased(float value) { easedValues.push_back(value); }
    /// Ends and starts another move of the same monster.
    void chain(const Value& tag) {
        ended(tag);
        // `chained` must be set before the first move ends. The new move reports through onEnd()
        // and not through chain(), so the sequence stops after two moves.
        tweens().setOneTween(4, chained, {.x = 4000, .z = 30000}, BattleConst::TWEEN_MOVE, onEnd(), this, 2);
    }

    InstanceLogical& standingMonster() {
        InstanceLogical& monster = spawnMonster(0, 30000);
        // Pins the exact start from which the expected positions are worked out.
        monster.setPos(0, 0, 30000);
        return monster;
    }

    std::vector<int> endings;
    std::vector<float> easedValues;
    InstanceLogical* chained = nullptr;
};

TEST_F(TweenTest, AMoveCoversItsDistanceInEqualStepsAndLeavesOtherAxesAlone) {
    enterBattle();
    step();
    InstanceLogical& monster = standingMonster();
    tweens().setOneTween(10, &monster, {.x = 10000, .y = 0, .z = 30000}, BattleConst::TWEEN_MOVE, onEnd(), this, 1);
    std::vector<float> xs;
    for (int frame = 1; frame <= 10; ++frame) {
        // The test raises y itself. The tween was given y 0, yet a move must not pull the height
        // back.
        monster.setPos(monster.pos.x, 500.0f * frame, monster.pos.z);
        tick();
        xs.push_back(monster.pos.x);
        EXPECT_EQ(monster.pos.y, 500.0f * frame);
        // The callback comes in the same frame as the last step, not one later.
        EXPECT_EQ(endings.size(), frame == 10 ? 1 : 0) << frame;
    }
    EXPECT_THAT(xs, Pointwise(FloatNear(0.01f),
                              {1000.f, 2000.f, 3000.f, 4000.f, 5000.f, 6000.f, 7000.f, 8000.f, 9000.f, 10000.f}));
    // One more frame shows that the finished move is gone and does not report again.
    tick();
    EXPECT_EQ(endings, std::vector<int>{1});
}

TEST_F(TweenTest, ANewTweenOfTheSameObjectReplacesTheRunningOneWithoutItsCallback) {
    enterBattle();
    step();
    InstanceLogical& monster = standingMonster();
    tweens().setOneTween(10, &monster, {.x = 10000, .z = 30000}, BattleConst::TWEEN_MOVE, onEnd(), this, 1);
    tick(4);
    // After 4 of 10 frames x is 4000. The replacement starts from there and goes back 4000 / 4 =
    // 1000 a frame: 3000 after one, 0 after four. Tag 1 never arrives.
    tweens().setOneTween(4, &monster, {.x = 0, .z = 30000}, BattleConst::TWEEN_MOVE, onEnd(), this, 2);
    tick();
    EXPECT_NEAR(monster.pos.x, 3000, 0.01f);
    tick(3);
    EXPECT_NEAR(monster.pos.x, 0, 0.01f);
    EXPECT_EQ(endings, std::vector<int>{2});
}

TEST_F(TweenTest, AViewTweenMovesScalesTurnsAndFadesItButNeverHops) {
    enterBattle();
    step();
    SceneObject& object = Scene::create("tweened", Scene::findRoot("uiRoot"));
    object.addComponent<RectTransform>();
    const std::shared_ptr<BaseViewExpand> view = ViewTools::bindOneObj(&object, "base");
    view->set2dPos(0, 10);
    const int channels = BattleConst::TWEEN_MOVE | BattleConst::TWEEN_SCALE | BattleConst::TWEEN_ALPHA |
                         BattleConst::TWEEN_ROTATE | BattleConst::TWEEN_CURVE;
    tweens().setTweenByView(4, view, {.x = 40, .y = 10, .r = 90, .a = 0, .s = 2}, channels, onEnd(), this, 3);
    tick(2);
    // Two of the 4 frames have run, so every channel is halfway: x from 0 to 40 is at 20, scale
    // from 1 to 2 at 1.5, alpha from 1 to 0 at 0.5. y stays at 10 although the curve bit is set.
    EXPECT_FLOAT_EQ(view->x(), 20);
    EXPECT_FLOAT_EQ(view->y(), 10);
    EXPECT_FLOAT_EQ(view->scale().x, 1.5f);
    EXPECT_FLOAT_EQ(view->alpha(), 0.5f);
    EXPECT_NEAR(view->get2dRotation(), 45, 1e-3f);
    tick(2);
    EXPECT_FLOAT_EQ(view->x(), 40);
    EXPECT_EQ(endings, std::vector<int>{3});
    tweens().setTweenByView(4, view, {.x = 0}, BattleConst::TWEEN_MOVE, onEnd(), this, 4);
    // Clearing drops the move before its first step and without its callback, so x stays at 40 and
    // tag 4 is missing.
    tweens().clearOneTween(view.get());
    tick(4);
    EXPECT_FLOAT_EQ(view->x(), 40);
    EXPECT_EQ(endings, std::vector<int>{3});
}

TEST_F(TweenTest, ACurveHopsUpAndLandsBelowItsStartShortOfItsTarget) {
    enterBattle();
    step();
    InstanceLogical& monster = standingMonster();
    tweens().setOneTween(15, &monster, {.x = 10000, .z = 40000}, BattleConst::TWEEN_CURVE, onEnd(), this, 1);
    std::vector<float> heights;
    for (int frame = 0; frame < 15; ++frame) {
        tick();
        heights.push_back(monster.pos.y);
    }
    // The rising speed falls from 1200 by 160 a frame.
    EXPECT_EQ(std::max_element(heights.begin(), heights.end()) - heights.begin(), 6);
    // The speed drops before each step, so frame 1 rises 1040, frame 7 the last 80, and frame 8
    // already falls 80. Seven steps make 7 x 1200 - 160 x 28 = 3920, fifteen make 18000 - 19200 =
    // -1200.
    EXPECT_NEAR(heights[6], 3920, 0.1f);
    EXPECT_NEAR(heights[14], -1200, 0.1f);
    // Sideways, a frame covers 12 % of the distance still left, so 15 frames cover about 85.3 % of
    // it.
    const float share = 1 - std::pow(0.88f, 15.0f);
    EXPECT_NEAR(monster.pos.x, 10000 * share, 1);
    EXPECT_NEAR(monster.pos.z, 30000 + 10000 * share, 1);
    EXPECT_EQ(endings, std::vector<int>{1});
}

TEST_F(TweenTest, AnEasedValueStepsByAShareButAtLeastItsSmallestStepAndLandsAFrameLater) {
    enterBattle();
    step();
    tweens().setEasyValueTween(10, 0, {this, &TweenTest::eased}, this, 0.1f, 1);
    // This tween has another owner and is cleared before it steps. Its first value would be 50,
    // which would show up in the list.
    tweens().setEasyValueTween(100, 0, {this, &TweenTest::eased}, &battle(), 0.5f, 1);
    tweens().clearEasyValueTween(&battle());
    tick(12);
    // A tenth of 10 is 1 and later shares would be smaller, so the smallest step of 1 applies. The
    // tenth call reaches 10, the eleventh lands, and the twelfth tick calls nothing.
    EXPECT_THAT(easedValues, ElementsAre(1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 10));
}

TEST_F(TweenTest, CallbacksMayStartTweensWhichStepFromTheNextFrameAndExitEndsRunningOnes) {
    enterBattle();
    step();
    InstanceLogical& monster = standingMonster();
    chained = &monster;
    tweens().setOneTween(2, &monster, {.x = 2000, .z = 30000}, BattleConst::TWEEN_MOVE, {this, &TweenTest::chain}, this,
                         1);
    tick(2);
    EXPECT_EQ(endings, std::vector<int>{1});
    // The callback has already started the move to 4000, but x is still 2000. The next frame adds
    // the first 2000 / 4 = 500.
    EXPECT_NEAR(monster.pos.x, 2000, 0.01f);
    tick();
    EXPECT_NEAR(monster.pos.x, 2500, 0.01f);

    // Leaving the battle ends what still runs, once.
    battle().exitBattle();
    // Tag 2 arrives although only one of its four frames has run.
    EXPECT_EQ(endings, (std::vector<int>{1, 2}));
    step();
    EXPECT_EQ(endings, (std::vector<int>{1, 2}));
}

TEST_F(TweenTest, AKnockedBoxHopsAwayAndOpensWhenItsHopEnds) {
    setRows("Item", R"({"13": {"type": 12, "icon": "item_icon_11", "radio": 1000, "params": [[99002], [10000]]}})");
    setRows("Drop", R"({"10000": {"dropRandomType": 1, "dropData": []}})");
    enterBattle();
    step();
    const PointExpand car = this->car().pos;
    battle().objControler->createOneDropItem({1, 13, 1}, car.x + 3000, car.z, 0);
    ASSERT_EQ(battle()._boxItemArr.size(), 1);
    // Kept here because the array drops the box once it is knocked, while the box stays in use
    // until its hop ends.
    InstanceBox* box = battle()._boxItemArr.front();
    ASSERT_TRUE(stepUntil([&] { return battle()._boxItemArr.empty(); }, 5));

    // Knocked away from the car, it hops 15 frames and opens on the last.
    const float startX = box->pos.x;
    // The box was dropped at a larger x than the car's, so being knocked away means a growing x.
    step(14);
    EXPECT_TRUE(box->checkIsUsing());
    EXPECT_GT(box->pos.x, startX);
    step();
    EXPECT_FALSE(box->checkIsUsing());
}

}  // namespace
}  // namespace cb
