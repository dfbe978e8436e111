/*
 * Sets up one battle scene, captures it and checks single pixels where each thing should appear.
 * World positions are turned into pixels through the camera that draws them: the battle camera for
 * units, shadow, item and numbers, the UI camera for the bars. Everything is prepared before the
 * capture, and positions are read from the live objects afterwards, so no step may come between
 * the capture and the checks.
 */
#include <filesystem>

#include <gmock/gmock.h>

#include "battle/BattleFixture.h"
#include "battle/presentation/BattleRoleView.h"
#include "battle/presentation/CameraControler.h"
#include "battle/presentation/PerformanceControler.h"
#include "battle/presentation/RoleHealthBar.h"
#include "battle/presentation/quads/BattleDamageRenderControler.h"
#include "battle/presentation/quads/BattleItemRenderControler.h"
#include "battle/presentation/quads/BattleShadowControler.h"
#include "battle/units/field/InstanceItem.h"
#include "engine/Engine.h"
#include "engine/render/Camera.h"
#include "support/Pixels.h"
#include "view/camera/CameraTools.h"

namespace cb {
namespace {

class BattleScreenshotTest : public BattleFixture {
protected:
    /// The pixel that shows a point of the world.
    static Color32 pixelAt(const Bitmap& picture, Camera& camera, Vec3 world) {
        // The camera has to be the one that draws the point, since the same position lands on
        // different pixels through the world and UI cameras. Fractions of a pixel are cut off.
        const Vec3 screen = camera.worldToScreenPoint(world);
        return picture.at(static_cast<int>(screen.x), static_cast<int>(screen.y));
    }

    // Corners 0 and 2 lie opposite each other, so their mean is the middle: (0, 0) and (2, 4) give
    // (1, 2).
    static Vec3 centreOf(const SpriteMeshData& quad) { return (quad.vectices[0] + quad.vectices[2]) / 2.0f; }
};

TEST_F(BattleScreenshotTest, ABattleShowsUnitsShadowsItemsNumbersAndTheCarsBarsWhereTheyBelong) {
    enterBattle();
    step();
    const PointExpand carPos = car().pos;
    // Logical positions are 10000 to a world unit, so 25000 is 2.5 units. Monster and item go to
    // opposite sides of the car, which keeps their pixels apart.
    InstanceLogical& monster = spawnMonster(carPos.x + 25000, carPos.z + 25000);
    battle().objControler->createOneDropItem({1, 11, 1}, carPos.x - 25000, carPos.z - 20000, 600);
    step(10);

    // A shadow wider than its monster, so that it shows around it.
    const QuadPtr shadow = monster.shadowData;
    ASSERT_TRUE(shadow);
    BattleShadowControler& shadows = *battle().shadowControler;
    const Vec3 feet = centreOf(*shadow);
    // The present centre is passed back in, so the shadow widens in place.
    shadows.UpdateOneMeshScale(shadow, 3, feet.x, feet.y);
    shadows.UpdateMeshColor(shadow, 150, 0, 150, 255);
    battle().performanceControler->createNumEff("normal", 1234, &car(), true);
    car().setHp(800);
    car().hpBar->onHpChange();
    step();
    // Set after the last step, so no battle frame comes between this fill and the capture.
    car().hpBar->onEnergyChange(1, 2);

    const std::filesystem::path file = std::filesystem::path(BUILD_DIR) / "battle-screenshot.png";
    // The checks do not read this file; they use the bitmap captured next.
    Engine::screenshot(file);
    const Bitmap picture = Engine::capture();
    Camera& world = *battle().cameraControler->camera;
    Camera& ui = *CameraTools::getUICamera();

    EXPECT_THAT(pixelAt(picture, world, car().myView()->worldPosition()), IsRgb(0x40, 0xa0, 0xff));
    EXPECT_THAT(pixelAt(picture, world, monster.myView()->worldPosition()), IsRgb(255, 255, 255));
    // The shadow lies on the ground at the monster's feet, beyond the monster's own sprite.
    const Vec3 shadowEdge = centreOf(*shadow) + Vec3(shadow->width * 0.4f, 0, 0);
    // 0.4 of the width from the centre is still inside the quad, whose edge is at 0.5.
    EXPECT_THAT(pixelAt(picture, world, shadowEdge), IsRgb(150, 0, 150));

    const std::shared_ptr<InstanceItem> item = battle().itemRenderControler->insItemDics.at(0).at(0);
    ASSERT_TRUE(item && item->meshData);
    EXPECT_THAT(pixelAt(picture, world, centreOf(*item->meshData)), IsRgb(255, 255, 255));
    const Vec3 itemGround = item->pos / 10000.0f;
    EXPECT_NEAR(centreOf(*item->meshData).x, itemGround.x, 0.01f);

    const auto& numbers = battle().damageRenderControler->damageTweenInfoLists;
    ASSERT_EQ(numbers.size(), 1);
    const QuadPtr digit = numbers[0]->damageLabelLists.at(0);
    // Glyphs take the colour of their style.
    EXPECT_THAT(pixelAt(picture, world, centreOf(*digit)), IsRgb(245, 143, 0));
    EXPECT_GT(centreOf(*digit).y, car().myView()->worldPosition().y + 0.2f);

    // The bar hangs on the car: the health fill above the energy fill, each as full as its share.
    const RoleHealthBar& bar = *car().hpBar;
    const Vec3 health = bar.img_hp->__cobject->transformPoint({30, 3, 0});
    const Vec3 energy = bar.img_mp->__cobject->transformPoint({30, -2, 0});
    EXPECT_THAT(pixelAt(picture, ui, health), IsRgb(0x50, 0xe0, 0x50));
    EXPECT_THAT(pixelAt(picture, ui, energy), IsRgb(0xf0, 0xd0, 0x40));
    // The points are in the image's own coordinates, which the fill's x scale shrinks: at 800 of
    // 1000 hp, 59 lands 47.2 from the image's origin and 63 lands 50.4. The end of the fill must
    // lie between them.
    const Vec3 healthEnd = bar.img_hp->__cobject->transformPoint({59, 3, 0});
    const Vec3 pastHealthEnd = bar.img_hp->__cobject->transformPoint({63, 3, 0});
    EXPECT_THAT(pixelAt(picture, ui, healthEnd), IsRgb(0x50, 0xe0, 0x50));
    EXPECT_THAT(pixelAt(picture, ui, pastHealthEnd), testing::Not(IsRgb(0x50, 0xe0, 0x50)));
    const Vec3 carOnScreen = world.worldToScreenPoint(car().myView()->worldPosition());
    // Car and bar are drawn by different cameras, so their positions can be compared only as
    // points on the screen.
    const Vec3 barOnScreen = ui.worldToScreenPoint(bar.__cobject->position());
    EXPECT_NEAR(barOnScreen.x, carOnScreen.x, 1);
    EXPECT_LT(barOnScreen.y, carOnScreen.y);
}

}  // namespace
}  // namespace cb
