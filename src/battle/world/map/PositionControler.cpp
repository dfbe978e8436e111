/*
 * Each frame this brings the car and the enemies in line with their physics bodies, steers the
 * enemies towards the car and, at intervals, recomputes the rectangles that count as the edge of
 * the field. checkBorder tests points against one of these rectangles, so its answers are only as
 * fresh as the last updateBorder or setBossCenter. Physics contacts are passed on to the car
 * through the collision methods. Role lists, map and waves are all reached through the shared
 * battle controller.
 */
#include "battle/world/map/PositionControler.h"

#include "battle/core/BattleFunc.h"
#include "battle/core/BattleLogicalControler.h"
#include "battle/presentation/BattleRoleView.h"
#include "battle/units/motion/InstancePhysics.h"
#include "battle/units/roles/InstanceHeroExpand.h"
#include "battle/world/BattleGuideControler.h"
#include "battle/world/Draws.h"
#include "battle/world/map/BattleMapControler.h"
#include "battle/world/waves/RefreshControler.h"
#include "engine/physics/Rigidbody2D.h"
#include "engine/scene/SceneObject.h"
#include "framework/maths/Equation.h"

namespace cb {
namespace {

constexpr int borderFrames = 60;
/// Bullets turn back this far inside the two ends of an arena.
constexpr float arenaEndMargin = 10000;

// Works in the border's axes, where y stands for the battle's z: centre (0, 5000) with half size
// (2000, 1000) gives x from -2000 to 2000 and y from 4000 to 6000.
PositionControler::Border borderAround(Vec2 center, Vec2 halfSize) {
    return {center.x - halfSize.x, center.y - halfSize.y, center.x + halfSize.x, center.y + halfSize.y};
}

Vec2 groundPositionOf(const BaseViewExpand& block) {
    return Vec2(block.localPosition()) * unitsPerWorldUnit;
}

bool fieldMovesIn(int guideState) {
    return guideState == GuideState::none || guideState == GuideState::enemiesAttack ||
           guideState == GuideState::fightingBack || guideState == GuideState::zoomingOut ||
           guideState == GuideState::truce;
}

// Position and velocity must both point outwards. With min -100 and max 100, position 120 gives 1
// at velocity 5 but 0 at velocity -5, so that something already outside is free to come back in.
float leavingSide(float position, float velocity, float min, float max) {
    return velocity < 0 && position < min ? -1 : velocity > 0 && position > max ? 1 : 0;
}

/// The party to a contact that is not `car`, if that is a role.
InstanceLogical* otherRole(const InstanceBasic* car, InstanceBasic* instance1, InstanceBasic* instance2) {
    return dynamic_cast<InstanceLogical*>(instance1 == car ? instance2 : instance1);
}

}  // namespace

PositionControler::PositionControler(BattleLogicalControler* controler)
    : controler(controler), zorderOffset(BattleConst::zorderOffset) {}

void PositionControler::setData() {
    updateBorder();
    zorderOffset = BattleConst::zorderOffset;
}

void PositionControler::updateFrame() {
    ++updateCount;
    if (controler->isGameOver || !controler->mainHero) return;

    InstanceHero& car = *controler->mainHero;
    zorderOffset = BattleConst::zorderOffset - car.pos.z / unitsPerWorldUnit;
    car.updatePhysicsPos();
    if (!fieldMovesIn(controler->guideState)) {
        // The tutorial's first wave stands still, but one that the car pushes is where its body is, so that the car
        // can ram it again from the front.
        if (controler->guideState == GuideState::fighting) {
            walkBackward(controler->campArr_2, [](InstanceLogical* enemy) { enemy->updatePhysicsPos(); });
        }
        return;
    }

    const Rigidbody2D* body = car.bindPhysics->body.get();
    // A sleeping body has not moved, so the screen border around it still holds. A car without a
    // body cannot be judged this way and is always updated.
    if (updateCount % borderFrames == 0 && !(body && body->isSleeping())) updateBorder();
    chase(car);
    car.checkHitCd();
}

void PositionControler::chase(InstanceHero& car) {
    const bool enemiesStand = controler->guideState == GuideState::fightingBack;
    // Each monster's records lie scattered in memory, and each link from the role to the solver's body is known only
    // once the link before it has come: the walk asks for them link by link, a few monsters ahead.
    constexpr int spacing = 3;
    walkBackwardFetchingAhead<InstancePhysics::chaseFetchStages, spacing>(
        controler->campArr_2,
        [&](InstanceLogical* enemy) {
            // While the guide is at fightingBack the enemies get no new steering, yet their
            // positions must still follow their bodies.
            if (!enemiesStand) enemy->bindPhysics->moveToTargetRole(&car);
            enemy->updatePhysicsPos();
        },
        [](const InstanceLogical* enemy, int stage) { InstancePhysics::fetchForChase(*enemy, stage); });
}

void PositionControler::updateBorder() {
    const InstanceHero* car = controler->mainHero;
    if (!car) return;

    const RefreshControler& waves = *controler->refreshControler;
    // Without an arena, or outside a boss wave, bossBorder keeps its last value. Only the two ends
    // along z are pulled in: a height of 100000 gives 100000 / 2 - 10000 = 40000 to either side of
    // the centre, while the width counts in full.
    if (const auto& arena = controler->mapControler->bossMapBlock; arena && waves.isBossWave()) {
        bossBorder = borderAround(groundPositionOf(*arena),
                                  {waves.bossObstacleWidth / 2, waves.bossObstacleHeight / 2 - arenaEndMargin});
    }
    updateScreenBorder({car->pos.x, car->pos.z});
}

void PositionControler::updateScreenBorder(Vec2 car) {
    const BattleMapControler& map = *controler->mapControler;
    // A full map has no wall block. The origin stands in for its centre, and the default case
    // below does not use it.
    const Vec2 walls = map.mapBlock ? groundPositionOf(*map.mapBlock) : Vec2();
    const Vec2 halfMap = Vec2(map.mapBlockWidth, map.mapBlockHeight) / 2.0f;
    const Vec2 halfScreen(BattleFunc::halfWidth, BattleFunc::halfHeight);
    switch (controler->mapBlockType) {
        case BattleConst::blockMap_type_rect: screenBorder = borderAround(walls, halfMap); break;
        case BattleConst::blockMap_type_horizontal:
            screenBorder = borderAround({car.x, 0}, {halfScreen.x, halfMap.y});
            break;
        case BattleConst::blockMap_type_vertical:
            // `car` holds (x, z), so car.y is the car's z. The border slides along the road with
            // the car, while its x range stays tied to the walls.
            screenBorder = borderAround({walls.x, car.y}, {halfMap.x, halfScreen.y});
            break;
        default: screenBorder = borderAround(car, halfScreen);
    }
}

void PositionControler::setBossCenter(float x, float y, float wid, float hei) {
    bossCenter = {x, y};
    bossBorder = borderAround(bossCenter, {wid / 2, hei / 2});
}

PointExpand& PositionControler::checkBorder(float x, float z, float /*halfWid*/, float /*halfHei*/, float vx, float vz,
                                            int /*t*/, PointExpand& outp) const {
    // The choice is made on each call, so a change of wave switches borders at once, without
    // waiting for the next updateBorder.
    const Border& border = controler->refreshControler->isBossWave() ? bossBorder : screenBorder;
    outp.x = leavingSide(x, vx, border.x, border.xMax);
    outp.z = leavingSide(z, vz, border.y, border.yMax);
    return outp;
}

void PositionControler::onCollision(InstanceBasic* instance1, InstanceBasic* instance2) {
    // The main car comes first, and the return at the first match means that a contact between the
    // two cars is reported to the main car alone.
    InstanceHero* const cars[] = {controler->mainHero, controler->guideControler->expandHero};
    for (InstanceHero* car : cars) {
        if (car && (instance1 == car || instance2 == car)) {
            return car->onCarFirstHitMonster(otherRole(car, instance1, instance2));
        }
    }
}

void PositionControler::onExitCollision(InstanceBasic* instance1, InstanceBasic* instance2) {
    InstanceHero* car = controler->mainHero;
    if (car && (instance1 == car || instance2 == car)) onCarLeaveHit(car, otherRole(car, instance1, instance2));
}

void PositionControler::onCarLeaveHit(InstanceHero* car, InstanceLogical* mons) {
    car->onMonsterLeave(mons);
}

bool PositionControler::placeBody(InstanceLogical& role, Vec3 position) {
    // A role may have no physics, or physics without a body. Both give false, and nothing is
    // moved.
    const Rigidbody2D* body = role.bindPhysics ? role.bindPhysics->body.get() : nullptr;
    if (body) body->object().setLocalPosition(position);
    return body != nullptr;
}

bool PositionControler::placeBodyAtView(InstanceLogical& role) {
    const BattleRoleView* view = role.myView();
    return view && placeBody(role, {view->x(), view->y(), role.getDepthValue()});
}

int PositionControler::getOneMonsterWay(const Json& waveCfg) const {
    const Json rows = waveCfg.find("wayWeight");
    if (rows.empty()) return drawIndex(BattleFunc::wayNums) + 1;
    std::vector<float> weights;
    // Weights keep the order of the rows, so the drawn index leads back to its row: with rows [[3,
    // 10], [7, 30]], index 1 returns way 7.
    for (const Json row : rows) weights.push_back(row[1].asFloat());
    return rows[RandomUtis::getOneIndexByWeight(weights, BattleFunc::battleRandomIndex)][0].asInt();
}

float PositionControler::countAdjustAngle(InstanceLogical* targerRole, float targetAng) const {
    const InstanceLogical* locked = targerRole->lockTarget;
    // A locked target takes precedence over the role's own rotation: the direction to it in the
    // x-z plane counts as the facing. A target straight along +z gives pi / 2.
    const float facing = locked ? std::atan2(locked->pos.z - targerRole->pos.z, locked->pos.x - targerRole->pos.x)
                                : targerRole->rotationRad;
    const float difference = Equation::adjustAngle(targetAng - facing);
    if (std::abs(difference) <= BattleFunc::halfpi) return facing;
    return difference == pi ? targetAng - BattleFunc::halfpi : targetAng + BattleFunc::halfpi;
}

}  // namespace cb
