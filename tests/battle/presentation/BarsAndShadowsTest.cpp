/*
 * Runs battles frame by frame and checks two things that accompany a unit: the health bar on the
 * UI and the shadow quad on the ground. Bars are tested for their fills, for following their unit
 * across the screen and for being let go with it. Shadows are tested for their scale, for giving
 * up their quad when the unit dies, and for being drawn at the right place in a crowd. Many checks
 * depend on when a position is read, since shadows are drawn before the units move in a frame.
 */
#include <string>
#include <vector>

#include <gmock/gmock.h>

#include "battle/BattleFixture.h"
#include "battle/presentation/BattleRoleView.h"
#include "battle/presentation/RoleHealthBar.h"
#include "battle/presentation/quads/BattleShadowControler.h"
#include "engine/render/Camera.h"
#include "engine/render/Mesh.h"
#include "engine/scene/Scene.h"
#include "framework/services/PoolTools.h"
#include "view/camera/CameraTools.h"

namespace cb {
namespace {

class BarsAndShadowsTest : public BattleFixture {
protected:
    void addOwnContent() override { addSummonBody(); }
    BattleShadowControler& shadows() const { return *battle().shadowControler; }
    // A fill is shown by the x scale of its image, so 1 is a full bar and 0.5 half of one.
    static float fillOf(const std::shared_ptr<BaseViewExpand>& image) { return image->scale().x; }

    // Goes through the ordinary hit with a very large damage, so that the unit's own handling of
    // death lets go of what it holds.
    static void kill(InstanceLogical& unit, InstanceLogical& by) {
        unit.onBeHit(&by, nullptr, nullptr, {BattleConst::damage_normal, 1e6f});
    }

    /// More units than the walk over the shadows asks for ahead of the one it moves, in rows of eight.
    std::vector<InstanceLogical*> spawnCrowd() {
        std::vector<InstanceLogical*> crowd;
        // Forty units make five rows. The integer division picks the row: unit 9 stands at (31000,
        // 31000), the second place of the second row.
        for (int i = 0; i < 40; ++i)
            crowd.push_back(&spawnMonster(30000 + 1000.0f * (i % 8), 30000 + 1000.0f * (i / 8)));
        return crowd;
    }

    // Copies the positions, so that a later step does not change the places kept for comparison.
    static std::vector<Vec2> placesOf(const std::vector<InstanceLogical*>& crowd) {
        std::vector<Vec2> places;
        for (const InstanceLogical* unit : crowd) places.emplace_back(unit->viewNode()->localPosition());
        return places;
    }

    /// Whether each unit's shadow is drawn under the place given for it.
    void expectShadowsAt(const std::vector<InstanceLogical*>& crowd, const std::vector<Vec2>& places,
                         const std::string& when) const {
        for (size_t i = 0; i < crowd.size(); ++i) {
            const SpriteMeshData& shadow = *crowd[i]->shadowData;
            // Each quad owns four vertices in a row in the mesh that rootIndex names, so the quad
            // with id 3 begins at vertex 12. That first vertex lies off the unit's place by rect_x
            // and rect_y.
            const Vec3 drawn = shadows().meshLists[shadow.rootIndex]->vertices.at(4 * shadow.id);
            EXPECT_FLOAT_EQ(drawn.x, places[i].x + shadow.rect_x) << "unit " << i << when;
            EXPECT_FLOAT_EQ(drawn.y, places[i].y + shadow.rect_y) << "unit " << i << when;
        }
    }
};

TEST_F(BarsAndShadowsTest, OnlyThePlayersSideHasBarsWhichShowHpAndEnergyAndKeepTheirFillWithoutAMaximum) {
    enterBattle();
    step();
    InstanceLogical& monster = spawnMonster(0, 30000);
    EXPECT_FALSE(monster.hpBar);
    ASSERT_TRUE(car().hpBar);
    RoleHealthBar& bar = *car().hpBar;
    EXPECT_EQ(bar.name(), "healthBar" + car().dataId);
    EXPECT_EQ(bar.owner, &car());
    EXPECT_EQ(bar.lastHp, 1000);

    car().setHp(500);
    bar.onHpChange();
    EXPECT_EQ(fillOf(bar.img_hp), 0.5f);
    // 249.2 of 1000 would be 0.2492; the expected 0.25 shows that the value is rounded before it
    // becomes a fill.
    bar.tweenChangeHp(249.2f);
    EXPECT_EQ(fillOf(bar.img_hp), 0.25f);

    struct Case {
        float current, maximum, fill;
    };
    // With no maximum the fill stays where the case before left it.
    const Case cases[] = {{450, 600, 0.75f}, {5, 0, 0.75f}, {600, 600, 1}, {3, -10, 1}, {0, 600, 0}};
    for (const Case& c : cases) {
        bar.onEnergyChange(c.current, c.maximum);
        EXPECT_EQ(fillOf(bar.img_mp), c.fill) << c.current << " of " << c.maximum;
    }
    // The fills stand at 0.25 and 0 here, so both must change to reach 1.
    bar.resetHealthBarView();
    EXPECT_EQ(fillOf(bar.img_hp), 1);
    EXPECT_EQ(fillOf(bar.img_mp), 1);
}

TEST_F(BarsAndShadowsTest, ABarFollowsItsUnitOnTheUiAndGoesToItsCampsPoolWithIt) {
    enterBattle();
    step();
    RoleHealthBar& bar = *car().hpBar;
    const Vec3 before = bar.localPosition();
    car().myView()->set3dPos(car().myView()->localPosition() + Vec3(1, 0, 0));
    bar.followTarget();
    const Vec3 moved = bar.localPosition();
    EXPECT_GT(moved.x, before.x);
    EXPECT_EQ(moved.y, before.y);

    // This reference keeps the bar alive after the battle has let go of it, so that its owner can
    // still be read.
    const std::shared_ptr<RoleHealthBar> held = shared(&bar);
    battle().exitBattle();
    step();
    EXPECT_FALSE(held->owner);
    // Getting the very same object back shows that the bar was put into this pool, not dropped and
    // made anew.
    EXPECT_EQ(PoolTools::getSharedItem<RoleHealthBar>(PoolKey("POOL_HPBAR1")), held);
}

TEST_F(BarsAndShadowsTest, AnAllysEmptiedBarStaysOverItWhileTheCameraMovesUntilBothGo) {
    enterBattle();
    step();
    InstanceLogical* turret =
        battle().objControler->createSummoned(monsterId, battle().objControler->getMonsterData(monsterId, "2001"),
                                              car().pos.x + 20000, car().pos.z, car(), 0);
    ASSERT_TRUE(turret && turret->hpBar);
    // The turret gives up its pointer to the bar at the end, while the wait below still reads the
    // bar.
    const std::shared_ptr<RoleHealthBar> bar = turret->hpBar;
    step();
    // Taking away exactly the current hp leaves 0, so the fill must come out as 0 as well.
    turret->changeHp(-turret->hp());
    ASSERT_TRUE(turret->hasDied());
    step();
    EXPECT_EQ(fillOf(bar->img_hp), 0);
    EXPECT_EQ(bar->owner, turret);

    // The camera moves on while the dead turret still stands: its bar goes with it across the screen.
    const Vec3 before = bar->localPosition();
    Camera& camera = *CameraTools::getMainCamera();
    camera.object().setPosition(camera.object().position() + Vec3(2, 0, 0));
    // Just the UI pass runs, not a whole step, so the bar's shift comes from the camera's move
    // alone.
    battle().updateOnGui();
    const Vec3 after = bar->localPosition();
    // The camera went right, so what stands still in the world slides left on the screen.
    EXPECT_LT(after.x, before.x - 50);
    EXPECT_EQ(after.y, before.y);

    EXPECT_TRUE(stepUntil([&] { return !bar->owner; }, 60));
    EXPECT_FALSE(turret->hpBar);
}

TEST_F(BarsAndShadowsTest, AShadowGrowsWithTheUnitShrinksWithHeightAndNeverPassesTwo) {
    enterBattle();
    step();
    InstanceLogical& monster = spawnMonster(0, 30000);
    ASSERT_TRUE(monster.shadowData);
    EXPECT_EQ(monster.shadowData->name, BattleShadowControler::defaultShadowName);
    struct Case {
        float size, height, scale;
    };
    // The scales follow size / 10000, capped at 2, times 1 - height / 100000, which does not fall
    // below 0.5. So 6000 at 20000 gives 0.6 x 0.8 = 0.48. The cap comes before the height: 30000
    // at 50000 gives 2 x 0.5 = 1, not 3 x 0.5 = 1.5.
    const Case cases[] = {{10000, 0, 1},     {10000, 60000, 0.5f}, {30000, 0, 2},
                          {30000, 50000, 1}, {30000, 90000, 1},    {6000, 20000, 0.48f}};
    for (const Case& c : cases) {
        monster.realSize[0] = c.size;
        monster.pos.y = c.height;
        monster.createShade();
        EXPECT_FLOAT_EQ(monster.shadowData->spriteScale, c.scale) << c.size << " at " << c.height;
    }
    // createShade ran again for every case, yet one quad is in use: a unit that has a shadow does
    // not pile up more.
    EXPECT_EQ(shadows().quadMeshLists[0].currentQuadNums, 1);
}

TEST_F(BarsAndShadowsTest, AUnitLetsGoOfItsShadowWhenItDiesAndWhenItIsPooled) {
    enterBattle();
    step();
    InstanceLogical& first = spawnMonster(0, 30000);
    InstanceLogical& second = spawnMonster(20000, 30000);
    // The shadow goes at the moment of death, while the unit itself is pooled some frames later.
    kill(first, car());
    EXPECT_FALSE(first.shadowData);

    // The quad that the first gave up goes to the next shadow; the first must neither move nor remove it.
    InstanceLogical& third = spawnMonster(-20000, 30000);
    // Held here to compare the quad after the first unit has been moved, has asked its shadow to
    // follow and has been pooled.
    const QuadPtr shadow = third.shadowData;
    ASSERT_TRUE(shadow);
    const Vec3 corner = shadow->vectices[0];
    first.myView()->set3dPos(5, 5, 0);
    first.doShadeFollow();
    EXPECT_EQ(shadow->vectices[0], corner);
    // Pooled at the end of its death, it removes nothing either.
    ASSERT_TRUE(stepUntil([&] { return !first.checkIsUsing(); }, 120));
    EXPECT_EQ(shadows().GetSpriteMeshDataById(shadow->rootIndex, shadow->id), shadow);
    // The quads of the second and third units remain.
    EXPECT_EQ(shadows().quadMeshLists[0].currentQuadNums, 2);

    battle().exitBattle();
    step();
    EXPECT_FALSE(second.shadowData);
    EXPECT_FALSE(third.shadowData);
}

TEST_F(BarsAndShadowsTest, EveryShadowOfAMovingCrowdIsDrawnUnderItsUnit) {
    enterBattle();
    step();
    const std::vector<InstanceLogical*> crowd = spawnCrowd();
    step(3);
    // Each frame draws the shadows where the units stood before it, then moves the units.
    for (int frame = 0; frame < 3; ++frame) {
        const std::vector<Vec2> places = placesOf(crowd);
        step();
        expectShadowsAt(crowd, places, " at frame " + std::to_string(frame));
        // Guards the test itself: with units that do not move, the places before and after the
        // step would be equal and a wrong order would go unseen.
        EXPECT_NE(Vec2(crowd.back()->viewNode()->localPosition()), places.back()) << "the crowd stood still";
    }
}

TEST_F(BarsAndShadowsTest, AShadowInACrowdFollowsTheObjectThatItsViewHoldsNowAfterTheOneBeforeIsDestroyed) {
    enterBattle();
    step();
    const std::vector<InstanceLogical*> crowd = spawnCrowd();
    step(2);
    // The walk asks ahead for the objects that the shadows followed last; one of them goes, as a view takes another.
    InstanceLogical& unit = *crowd[20];
    SceneObject& before = *unit.viewNode();
    SceneObject& after = Scene::create("elsewhere");
    after.setLocalPosition({-3, 4, 0});
    // The view gets its new object before the old one is destroyed, so it does not point at a
    // destroyed object in between.
    unit.myView()->bindCObject(&after);
    before.destroy();
    Scene::endFrame();
    const std::vector<Vec2> places = placesOf(crowd);
    step();
    // The expected place must itself come from the new object, or the comparison below would prove
    // nothing.
    ASSERT_EQ(places[20], Vec2(-3, 4));
    expectShadowsAt(crowd, places, "");
}

}  // namespace
}  // namespace cb
