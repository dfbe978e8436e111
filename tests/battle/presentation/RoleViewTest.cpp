/*
 * Exercises a battle view in each way it can draw itself: sprite frames, a skeleton, keyframe
 * clips and particles. Models registered by the fixture are named again by the tests, either
 * through units spawned in a running battle or through views built by hand, whose fields and scene
 * nodes are then read back. Apart from the script test, each test enters a battle first, and one
 * step of the fixture counts as one render frame in the expected lengths. Mount points, parts, saw
 * slots, pooling, death views and script calls are covered with the same models.
 */
#include <string>
#include <vector>

#include <gmock/gmock.h>

#include "battle/BattleFixture.h"
#include "battle/presentation/BattleRoleView.h"
#include "battle/presentation/PerformanceControler.h"
#include "battle/skills/BattleSkillData.h"
#include "battle/units/effects/InstanceBullet.h"
#include "engine/animation/ClipPlayer.h"
#include "engine/animation/ParticleSystem.h"
#include "engine/animation/SkeletonAnimation.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/scene/Scene.h"
#include "framework/services/PoolTools.h"
#include "view/animation/SpriteFrameManager.h"
#include "view/wrappers/ViewTools.h"

namespace cb {
namespace {

using View = BattleRoleView;

class RoleViewTest : public BattleFixture {
protected:
    // The transforms give each mount its own expected answer. With the model scaled by 2,
    // "bone_hand_1" at (0.5, 0.25, 0) lands at (1, 0.5, 0), and its x scale becomes 0.5 x 2 = 1.
    // "bone_hand_3" sits one level deeper, under "rack", so finding it takes a search below the
    // model's direct children. Changing these numbers or names breaks the mount and bullet tests.
    void addOwnContent() override {
        addModel("Role", "car_mounts", R"({"children": [{"name": "model", "scale": [2, 2, 2], "children": [
            {"name": "bone_hand_1", "position": [0.5, 0.25, 0], "scale": [0.5, 1, 1]},
            {"name": "rack", "children": [{"name": "bone_hand_3", "position": [-0.5, 0, 0]}]},
            {"name": "bone_hand_4", "position": [0, 1, 0], "scale": [0.0001, 1, 1]},
            {"name": "bujian_gun"}, {"name": "bujian_shield"}, {"name": "effect_danqi"}]}]})");
        addModel("Role", "car_mounts_physics",
                 R"({"components": [{"type": "Rigidbody2D"}, {"type": "CircleCollider2D", "radius": 0.5}]})");
        addModel("Role", "keyframe_test", R"({"children": [{"name": "model", "children": [
            {"name": "bujian_horn"}, {"name": "bone_body1"},
            {"name": "body", "children": [{"name": "mesh", "components": [
                {"type": "ClipPlayer", "clips": "Assets/Model3d/Role/Parts/keyframe_test.clips", "playOnEnable": false}]}]}]}]})");
        // Both clips last 2 s, so the 2.5 s that the keyframe test writes into a clip's time lies
        // past its end.
        addFile("bundles/m_role/Assets/Model3d/Role/Parts/keyframe_test.clips",
                R"({"idle": {"length": 2, "objects": {"": {"angle": [[0, 0], [2, 10]]}}},
                    "attack": {"length": 2, "objects": {"": {"angle": [[0, 0], [2, 90]]}}}})");
        // The player sits on "body" and is followed by "wheel", which has none; the order of these
        // two children decides the result in the keyframe test.
        addModel("Role", "keyframe_later", R"({"children": [{"name": "model", "children": [
            {"name": "body", "components": [{"type": "ClipPlayer", "clips": "Assets/Model3d/Role/Parts/keyframe_test.clips"}]},
            {"name": "wheel"}]}]})");
        addModel("Effect", "sparks_test", R"({"children": [{"name": "model", "children": [
            {"name": "sparks", "components": [{"type": "ParticleSystem", "sprite": "Assets/Images/dot.png"}]}]}]})");
        addModel("Effect", "skeleton_fx", R"({"children": [{"name": "model", "components": [
            {"type": "SkeletonAnimation", "skeleton": "Assets/Images/unit.skeleton"}]}]})");
        addModel("Bullet", "shot_test", R"({"children": [{"name": "model", "children": [
            {"name": "sparks", "components": [{"type": "ParticleSystem", "sprite": "Assets/Images/dot.png"}]}]}]})");
        // Three numbered slots for saws; the "nodes" child also serves as the marker by which hung
        // copies are counted.
        addModel("Other", "juchi_node", R"({"children": [{"name": "nodes", "children": [
            {"name": "node_0"}, {"name": "node_1"}, {"name": "node_2"}]}]})");
    }

    // No unit is attached to a view made here, so what it plays comes from the test's own calls.
    // It is held by a shared pointer because getBoneByKind can answer with the view itself as one.
    static std::shared_ptr<View> makeView(std::string_view name, std::string_view folder, int mode, int lifeType) {
        auto view = std::make_shared<View>();
        view->setData(name, 1, 0, folder, mode, "", lifeType);
        return view;
    }

    // Gives an empty string when there is no renderer or no sprite, so a missing picture fails a
    // comparison instead of crashing the test.
    static std::string spriteOf(const View& view) {
        const Sprite* sprite = view.spriteRender ? view.spriteRender->sprite.get() : nullptr;
        return sprite ? sprite->name : "";
    }
};

TEST_F(RoleViewTest, ASpriteFrameMonsterPlaysItsRecordAndPausesWithIt) {
    enterBattle();
    step();
    InstanceLogical& monster = spawnMonster(0, 30000);
    step();
    View& view = *monster.myView();
    ASSERT_EQ(view._aniMode, View::aniMode_spriteframe);
    // The unit drives its view: what it shows is the action it plays.
    EXPECT_THAT(view.currentLabel, testing::AnyOf("idle", "move"));
    // Searching backwards from position 0 can match only at the start, so this is a prefix check;
    // the frame number at the end is left open.
    EXPECT_EQ(spriteOf(view).rfind("monster_test_" + view.currentLabel + "_", 0), 0) << spriteOf(view);

    view.play("dead", true);
    EXPECT_EQ(spriteOf(view), "monster_test_dead_0");
    // Two sprites, each shown for two steps of two render frames.
    EXPECT_EQ(view.getLabelFrame("dead"), 8);
    EXPECT_EQ(view.getLabelFrame("fly"), 1);
    // Four of the loop's eight frames pass, which is the whole turn of the first sprite, so the
    // second one is now up.
    step(4);
    EXPECT_EQ(spriteOf(view), "monster_test_dead_2");

    // Stops are not counted: after two of them a single resume must set the view going again.
    view.stop();
    view.stop();
    // Four running frames would have brought back "dead_0", so an unchanged sprite shows that the
    // pause holds.
    step(4);
    EXPECT_EQ(spriteOf(view), "monster_test_dead_2");
    EXPECT_EQ(view.playState, 0);
    view.resume();
    step(4);
    EXPECT_EQ(spriteOf(view), "monster_test_dead_0");

    // Played by index, the view keeps the index as text for its label, while the frame record
    // holds the name it resolved to.
    view.playByIndex(1, true);
    EXPECT_EQ(view.currentLabel, "1");
    EXPECT_EQ(view.spFrameData->label, "dead");
}

TEST_F(RoleViewTest, APooledSpriteFrameViewIsNotSteppedAndRestartsItsFirstLabelWhenReused) {
    enterBattle();
    step();
    InstanceLogical& monster = spawnMonster(0, 30000);
    step();
    // Holding the view here keeps it alive while the monster is released. The later address
    // comparison therefore can't be fooled by a new view allocated in the same place.
    const std::shared_ptr<View> view = shared(monster.myView());
    // Leaves a label other than "idle" on the view, so a reused view that failed to restart would
    // still show "move".
    view->play("move", true);
    monster.onBeHit(&car(), nullptr, nullptr, {BattleConst::damage_normal, 1e6f});
    ASSERT_TRUE(stepUntil([&] { return !monster.checkIsUsing(); }, 120));
    const int pooledFrame = view->spFrameData->frame;
    step(8);
    EXPECT_EQ(view->spFrameData->frame, pooledFrame);
    // An index of -1 marks a record that is not being stepped; once the view is in use again the
    // index is 0 or more.
    EXPECT_EQ(view->spFrameData->index, -1);

    // The next monster of the same kind must get the same view object, back in the stepping and
    // looping its first label.
    InstanceLogical& next = spawnMonster(0, 30000);
    EXPECT_EQ(next.myView(), view.get());
    EXPECT_GE(view->spFrameData->index, 0);
    EXPECT_EQ(view->spFrameData->label, "idle");
    EXPECT_TRUE(view->spFrameData->isloop);
}

TEST_F(RoleViewTest, ASkeletonViewPlaysAndPausesItsSkeletonAndTimesItsClipsAt67FramesASecond) {
    enterBattle();
    const std::shared_ptr<View> view =
        makeView("monster_test", "Role", View::aniMode_skeleton, BattleConst::LIFE_MONSTER);
    Skeleton& skeleton = *view->currentAni->__cobject->getComponent<SkeletonAnimation>()->state();

    view->play("move", true);
    ASSERT_TRUE(skeleton.playing(0));
    EXPECT_EQ(skeleton.playing(0)->animation->name, "move");
    EXPECT_TRUE(skeleton.playing(0)->loop);
    view->setPlaySpeed(2);
    EXPECT_EQ(skeleton.timeScale, 2);
    view->stop();
    EXPECT_EQ(skeleton.timeScale, 0);
    // Resuming sets the time scale to 1; the speed of 2 set before the stop does not come back.
    view->resume();
    EXPECT_EQ(skeleton.timeScale, 1);

    struct Case {
        const char* label;
        int frames;
    };
    // ceiling(seconds x 1000 / 30 x 2); an animation that the skeleton lacks counts 0.01 s.
    for (const Case& c : {Case{"idle", 67}, Case{"move", 34}, Case{"dead", 20}, Case{"fly", 1}}) {
        // Worked through: "dead" lasts 0.3 s, so 300 / 30 x 2 = 20 frames. The missing "fly"
        // counts 0.01 s, which gives 0.67 and rounds up to 1, so a caller waiting for its length
        // still gets one frame.
        EXPECT_EQ(view->getLabelFrame(c.label), c.frames) << c.label;
    }
    // The start passed here is in seconds, unlike the milliseconds that play takes for a keyframe
    // clip in the next test.
    view->playByIndex(1, false, false, 0.25f);
    EXPECT_EQ(skeleton.playing(0)->animation->name, "move");
    EXPECT_FLOAT_EQ(skeleton.playing(0)->time, 0.25f);
}

TEST_F(RoleViewTest, AKeyframeViewFadesIntoLoopsKeepsOrSetsClipTimeAndReportsMissingClips) {
    enterBattle();
    const std::shared_ptr<View> view =
        makeView("keyframe_test", "Role", View::aniMode_animation, BattleConst::LIFE_MONSTER);
    ClipPlayer* clips = view->aniComp();
    ASSERT_TRUE(clips);
    ClipState& attack = *clips->state("attack");
    // Read before anything is played: "idle" already loops from the set-up.
    EXPECT_EQ(clips->state("idle")->wrapMode, WrapMode::Loop);
    // Parts are hidden at set-up.
    EXPECT_FALSE(view->findChildViewByName(view->__cobject.get(), "bujian_horn")->__cobject->activeSelf());

    view->play("idle", true);
    view->play("attack", true);
    // The rate is weight per second: 1 / 0.2 = 5, so a looped action reaches full weight in 0.2 s.
    EXPECT_FLOAT_EQ(attack.fadeRate, 1 / 0.2f);
    // Without the loop flag there is no fade: the clip has its full weight at once and no rate
    // left to apply.
    view->play("idle", false);
    EXPECT_EQ(clips->state("idle")->weight, 1);
    EXPECT_EQ(clips->state("idle")->fadeRate, 0);

    // A finished clip starts over, unless -2 keeps its time; a positive start is in milliseconds.
    struct Case {
        float start;
        float time;
    };
    for (const Case& c : {Case{0, 0}, Case{-2, 2.5f}, Case{500, 0.5f}}) {
        // Going through "idle" makes "attack" a fresh switch in each case, not a repeat of the
        // action already playing.
        view->play("idle", false);
        attack.time = 2.5f;
        view->play("attack", false, false, c.start);
        EXPECT_FLOAT_EQ(attack.time, c.time) << c.start;
    }

    view->setPlaySpeed(3);
    EXPECT_EQ(attack.speed, 3);
    view->stop();
    EXPECT_FALSE(clips->isPlaying("attack"));
    view->resume();
    EXPECT_TRUE(clips->isPlaying("attack"));

    // The one player is the portrait's only while no later part lacks one.
    EXPECT_FALSE(makeView("keyframe_later", "Role", View::aniMode_animation, BattleConst::LIFE_MONSTER)->aniComp());

    view->play("jump", false);
    EXPECT_EQ(countLogged("没有这个动作:"), 1);
    // One error in total also shows that none of the earlier plays, stops and resumes logged any.
    EXPECT_EQ(takeErrors().size(), 1);
}

TEST_F(RoleViewTest, AnEffectViewPassesItsSpeedToItsParticlesAndABulletDoesNot) {
    enterBattle();
    const std::shared_ptr<View> effect = makeView("sparks_test", "Effect", View::aniMode_particle, -1);
    const std::shared_ptr<View> bullet = makeView("shot_test", "Bullet", View::aniMode_particle, -1);
    effect->setPlaySpeed(0.5f);
    bullet->setPlaySpeed(0.5f);
    EXPECT_EQ(effect->getParticleArr().at(0)->simulationSpeed, 0.5f);
    EXPECT_EQ(bullet->getParticleArr().at(0)->simulationSpeed, 1);
    // One with a skeleton plays its actions on it.
    const std::shared_ptr<View> animated = makeView("skeleton_fx", "Effect", View::aniMode_particle, -1);
    animated->play("attack", false);
    const Skeleton& skeleton = *animated->currentAni->__cobject->getComponent<SkeletonAnimation>()->state();
    EXPECT_EQ(const_cast<Skeleton&>(skeleton).playing(0)->animation->name, "attack");
    EXPECT_EQ(animated->getLabelFrame("attack"), 34);

    // Effects and bullets have no mount points: all but the whole model is the view itself, silently.
    for (const char* kind : {"1", "2", "4", "5"}) EXPECT_EQ(bullet->getBoneByKind(kind).get(), bullet.get()) << kind;
    // Kind "6" asks for the whole model, which is the node the view animates, not the view.
    EXPECT_EQ(bullet->getBoneByKind("6"), bullet->currentAni);
}

TEST_F(RoleViewTest, ACarFindsItsMountsWithoutGapsAndAnswersMissingOnesWithTheViewOrTheModel) {
    enterBattle();
    const std::shared_ptr<View> carView =
        makeView("car_mounts", "Role", View::aniMode_skeleton, BattleConst::LIFE_PLAYER);
    // Moves the car off the origin, so a mount position that wrongly included the car's own place
    // would show up below.
    carView->set3dPos(3, 1, 0);
    const auto nameOf = [](const std::shared_ptr<Base3DViewExpand>& node) { return node->__cobject->name(); };

    // In the expected names, "car_mounts" is the view's own root and "model" the node below it.
    // Indexes count from 1, with 0 answered like 1. The model has three hands, so index 4 runs
    // past the end and falls back to the view with a logged error.
    struct Case {
        const char* kind;
        int index;
        std::string node;
    };
    // "bone_hand_2" is missing, so "bone_hand_3" is the second hand. Kind "1" has no mounts on this model.
    const Case cases[] = {
        {"4", 0, "bone_hand_1"}, {"4", 1, "bone_hand_1"}, {"4", 2, "bone_hand_3"}, {"4", 3, "bone_hand_4"},
        {"4", 4, "car_mounts"},  {"1", 1, "model"},       {"5", 1, "car_mounts"},  {"6", 7, "model"},
    };
    for (const Case& c : cases) EXPECT_EQ(nameOf(carView->getBoneByKind(c.kind, c.index)), c.node) << c.kind << c.index;
    EXPECT_EQ(countLogged("guadianErrorcar_mounts,kind:4 ,index:4"), 1);
    EXPECT_EQ(countLogged("该动画没有绑挂点,car_mounts,kind:1"), 1);
    EXPECT_EQ(countLogged("错误的挂点类型:5"), 1);
    takeErrors();
    // A mount's scale is the product up to the view's root; a vanishing one is warned of and kept.
    SceneObject& tiny = *carView->findChildViewByName(carView->__cobject.get(), "bone_hand_4")->__cobject;
    // 0.0001 on the mount times 2 on the model.
    EXPECT_FLOAT_EQ(carView->countChildScale(tiny).x, 0.0002f);
    EXPECT_EQ(countLogged("缩放值太小了"), 1);

    // From the view's root, in world units, wherever the car is.
    const Vec3 hand = carView->getBonePos("4", 1);
    // 0.5 x 2 = 1 across and 0.25 x 2 = 0.5 up, without the car's own (3, 1).
    EXPECT_NEAR(hand.x, 1, 1e-5f);
    EXPECT_NEAR(hand.y, 0.5f, 1e-5f);
    EXPECT_EQ(carView->getBoneScale("4", 1), Vec3(1, 2, 2));
    EXPECT_EQ(carView->getBoneScale("4", 2), Vec3(1, 1, 1));

    // Parts: every known one is hidden before the rows are shown; a missing one is reported once.
    carView->showSlots(Json::parse(R"([["bujian_gun"], ["bujian_shield"]])"));
    // The second list replaces the first: the gun is not in it and goes dark, while the shield
    // stays. "bujian_wing" is not on the model; it is asked for here and again on the next line,
    // yet only one report is expected.
    carView->showSlotsByJsonStr(R"([["bujian_shield"], ["bujian_wing"]])");
    carView->showOrHideSlot("bujian_wing", true);
    EXPECT_FALSE(carView->findChildViewByName(carView->__cobject.get(), "bujian_gun")->__cobject->activeSelf());
    EXPECT_TRUE(carView->findChildViewByName(carView->__cobject.get(), "bujian_shield")->__cobject->activeSelf());
    EXPECT_EQ(countLogged("对应的部件没有"), 1);
    takeErrors();

    // The aura shows while boosting, unless furvex mode has its own.
    Base3DViewExpand& aura = *carView->findChildViewByName(carView->__cobject.get(), "effect_danqi");
    EXPECT_FALSE(aura.__cobject->activeSelf());
    carView->setEffectDanQiActive(true, false);
    EXPECT_TRUE(aura.__cobject->activeSelf());
    // The aura is lit at this point, so the call must switch it off and not merely leave it alone.
    carView->setEffectDanQiActive(true, true);
    EXPECT_FALSE(aura.__cobject->activeSelf());
}

TEST_F(RoleViewTest, ACarsBulletsLeaveFromItsHandMount) {
    // The rows form a chain: hero 1001 uses the model with mounts and skill 700, whose effect 701
    // names bullet 601. They are set before the battle is entered, so that the car is built from
    // them.
    setTables(R"({
        "Hero": {"1001": {"spine": "car_mounts", "skill": ["700"]}},
        "Target": {"700": {"targetRange": 4, "targetGroup": 2, "targetNumber": 1}},
        "Skill": {"700": {"skillType": 1, "group": 700, "target": 700, "cdTime": 200,
                          "skillEffect": [["701", 0, 1, 0, 0]]}},
        "SkillEffect": {"701": {"logicType": 13, "numId": "700", "logicParams": [["601", "0", "0", "-1", "0", "0"]]}},
        "Bullet": {"601": {"model": "bullet_test", "type": 1, "pathParams": [0, 1000], "collisionRange": 1,
                           "rangeParams": [3000], "collisionTimes": 1, "skillEffect": ["99001"]}}})");
    enterBattle();
    step();
    spawnMonster(car().pos.x + 30000, car().pos.z);
    // Waiting ends at the first step with a bullet in the list, so its position is read while it
    // is still at its starting point.
    ASSERT_TRUE(stepUntil([&] { return !battle().bulletArr_1.empty(); }, 120));
    const InstanceBullet& bullet = *battle().bulletArr_1.front();

    View& view = *car().myView();
    const Vec3 hand =
        view.findChildViewByName(view.__cobject.get(), "bone_hand_1")->worldPosition() - view.worldPosition();
    // Were the mount at the view's centre, the checks below would pass for a bullet leaving from
    // the car's middle too.
    ASSERT_GT(glm::length(hand), 0.5f);
    // One world unit is 10000 battle units: a mount 1 unit to the side puts the bullet 10000
    // further along x. The tolerance of 1 leaves room for rounding.
    EXPECT_NEAR(bullet.pos.x, car().pos.x + hand.x * 10000, 1);
    // Height and depth are compared as a sum, so how the mount's height is divided between y and z
    // is left open.
    EXPECT_NEAR(bullet.pos.y + bullet.pos.z, car().pos.y + car().pos.z + hand.y * 10000, 1);
    // This car lacks the parts that a car hides when it is set up.
    for (const std::string& error : takeErrors()) EXPECT_THAT(error, testing::HasSubstr("slotError"));
}

TEST_F(RoleViewTest, APooledCarViewLetsGoOfItsSawNodes) {
    enterBattle();
    step();
    const std::shared_ptr<View> carView =
        makeView("car_mounts", "Role", View::aniMode_skeleton, BattleConst::LIFE_PLAYER);
    // The node has to be assigned before InitJuchiArray is called, since the slots handed out
    // afterwards are that node's children.
    const auto hangNode = [&] {
        SceneObject* node = ViewTools::create3DObject("juchi_node", BattleConst::model_other);
        node->setParent(carView->currentAni->__cobject->childAt(0));
        carView->juchi_node = node;
        carView->InitJuchiArray();
    };
    // Each hung copy has one child called "nodes", so this is the number of copies still under the
    // view.
    const auto countNodes = [&] {
        int count = 0;
        carView->__cobject->forEachInTree([&](SceneObject& node) { count += node.name() == "nodes"; });
        return count;
    };

    const auto skill = [&] { return BattleSkillData::create("99002", 1, car(), 1, nullptr); };
    const std::shared_ptr<BattleSkillData> first = skill(), second = skill(), third = skill(), fourth = skill();

    hangNode();
    SceneObject* slot0 = carView->AddJuChi(first.get());
    ASSERT_TRUE(slot0);
    EXPECT_EQ(slot0->name(), "node_0");
    // A skill that already has a slot gets the same one back and does not use up a second.
    EXPECT_EQ(carView->AddJuChi(first.get()), slot0);
    EXPECT_EQ(carView->AddJuChi(second.get())->name(), "node_1");
    Scene::create("saw", slot0);
    carView->RemoveJuchi(first.get());
    // The saw is gone from the slot only after a step has run, so the child count is read after
    // it.
    step();
    EXPECT_EQ(slot0->childCount(), 0);
    // Giving up the slot leaves the old index on the skill.
    EXPECT_EQ(first->juchiIndex, 0);

    // Without its node a saw only frees its slot.
    carView->juchi_node->destroy();
    step();
    // With the first skill already removed, this frees slot 1 as well. The next two skills
    // therefore take indexes 0 and 1, although both calls return null for want of a node.
    carView->RemoveJuchi(second.get());
    EXPECT_FALSE(carView->AddJuChi(third.get()));
    EXPECT_FALSE(carView->AddJuChi(fourth.get()));
    EXPECT_EQ(third->juchiIndex, 0);
    EXPECT_EQ(fourth->juchiIndex, 1);

    // Pooled between two carnival battles: the second hangs its own node, and the first is gone.
    hangNode();
    carView->setToCacheCtn();
    EXPECT_FALSE(carView->juchi_node);
    EXPECT_FALSE(carView->AddJuChi(second.get()));
    hangNode();
    // Gives the node dropped by the pooling time to leave the scene before the copies are counted.
    step();
    EXPECT_EQ(countNodes(), 1);
}

TEST_F(RoleViewTest, ASpriteFrameMonsterDiesOnAPooledDeathViewAsLongAsItsDeadClip) {
    enterBattle();
    step();
    PerformanceControler& shows = *battle().performanceControler;
    InstanceLogical& monster = spawnMonster(0, 30000);
    step();
    // The death view plays the skeleton's "dead", 0.3 s, so 20 frames.
    EXPECT_EQ(shows.onMonsterDied(monster), 20);
    EXPECT_EQ(shows.currentDiedNums, 1);
    step(19);
    EXPECT_EQ(shows.currentDiedNums, 1);
    step();
    EXPECT_EQ(shows.currentDiedNums, 0);
    // The pool key is a fixed prefix followed by the model's name, and the view carries the same
    // key itself.
    const auto pooled = PoolTools::getSharedItem<View>(PoolKey("POOL_MONSTER_ANI_monster_test"));
    ASSERT_TRUE(pooled);
    EXPECT_EQ(pooled->_aniMode, View::aniMode_animation);
    EXPECT_EQ(pooled->viewCacheKey, "POOL_MONSTER_ANI_monster_test");
}

TEST_F(RoleViewTest, ScriptsBuildAViewPlayItAndSwitchItsParts) {
    // The view is also stored on the global object, so that the expressions evaluated further down
    // can still reach it by name.
    runScript(R"(
        import { BattleRoleView } from "native";
        const view = new BattleRoleView();
        view.setData("keyframe_test", 1, 0, "Role", 1, "portrait");
        view.setBodyListByTs("[1, 2]");
        view.showSlotsByJsonStr('[["bujian_horn"]]');
        view.play("attack", false);
        view.setPlaySpeed(2);
        view.stop();
        view.resume();
        view.showOrHideSlot("bujian_horn", false);
        view.showOrHideSlot("bujian_horn", true);
        globalThis.view = view;
    )");
    // The test has no native handle on a view made by a script, so its nodes are looked up in the
    // scene by name.
    SceneObject* root = Scene::findRoot("keyframe_test");
    ASSERT_TRUE(root);
    SceneObject* horn = ViewTools::getChildByName(root, "bujian_horn", true);
    ASSERT_TRUE(horn);
    EXPECT_TRUE(horn->activeSelf());
    const ClipPlayer* clips = ViewTools::getChildByName(root, "mesh", true)->getComponent<ClipPlayer>();
    // Here the speed set before the stop is still in force after the resume.
    EXPECT_EQ(const_cast<ClipPlayer*>(clips)->state("attack")->speed, 2);
    EXPECT_TRUE(const_cast<ClipPlayer*>(clips)->isPlaying("attack"));
    // A number in place of a label, and a receiver that is not a view, must each raise a script
    // error.
    EXPECT_THAT(evaluate("view.play(7)"), testing::StartsWith("throws"));
    EXPECT_THAT(evaluate("BattleRoleView.prototype.stop.call({})"), testing::StartsWith("throws"));
}

}  // namespace
}  // namespace cb
