/*
 * Sets bullets moving on one of four paths: a straight line, an arc to a target, a circle around
 * the owner, or a lob that can hop twice. resetMoveAct picks the path from _bulletMoveType, and
 * the path methods turn the cells of pathParams into per-frame speeds, a gravity in addSpeed and a
 * life in frames. The same cell number means something else on another path, so a row fits just
 * its own kind. The lob carries on through a timed callback and keeps its stage in bounceTime. The
 * last methods work on a bullet in flight, whatever its path: facing, reflection at the border and
 * drifting along with a followed role.
 */
#include "battle/core/BattleFunc.h"
#include "battle/core/BattleLogicalControler.h"
#include "battle/skills/BattleFormulaTrigger.h"
#include "battle/skills/BattleSkillData.h"
#include "battle/skills/ChooseTrigger.h"
#include "battle/skills/ConditionTrigger.h"
#include "battle/skills/SkillActionData.h"
#include "battle/units/effects/InstanceBullet.h"
#include "battle/units/roles/InstanceHero.h"
#include "battle/world/drops/InstanceBox.h"
#include "battle/world/map/PositionControler.h"
#include "battle/world/waves/RefreshControler.h"
#include "framework/maths/Equation.h"
#include "framework/maths/RandomUtis.h"
#include "framework/maths/VectorTools.h"

namespace cb {

namespace {

// The cells of "pathParams", for each kind of path.
enum LineCell { lineSpeed, lineLife };
enum CurveCell { curveSpeed, curveApexShare, curveApexCap, curveDistance };
enum CircleCell { circleRadius, circleDegrees, circleLife, circleFaces };
enum LobCell { lobDistance, lobApex, lobTime, lobSide, lobSecondApex, lobRunOut };

// Special values of the lobSide cell. Any other value is used as a signed multiplier of the
// sideways speed.
constexpr int randomSide = 0;
constexpr int randomSideOrBoss = -2;

constexpr int faceEaseFrames = 5;
constexpr float framesPerSecond = BattleFunc::battleLogicalFrame;

struct Arc {
    float startSpeed;
    float gravity;
};

/// Nothing when no arc has those figures: it takes no time, or ends above its apex.
std::optional<Arc> arcBetween(float from, float to, float apex, int frames) {
    // The result comes back in a point: x holds the start speed and y the gravity.
    PointExpand result;
    Equation::countSpeedByHHT(from, to, apex, frames, result);
    if (!std::isfinite(result.x) || !std::isfinite(result.y)) return std::nullopt;
    return Arc{result.x, result.y};
}

PointExpand alongGround(float length, float radians) {
    return {length * BattleFunc::GetMathCos(radians), 0, length * BattleFunc::GetMathSin(radians)};
}

}  // namespace

void InstanceBullet::resetMoveAct(InstanceLogical* targetRole, bool isInit) {
    switch (_bulletMoveType) {
        case BattleConst::BULLET_MOVE_LINE: return doLineMove(targetRole, isInit);
        case BattleConst::BULLET_MOVE_CURVE: return doCovueMove(targetRole, isInit);
        case BattleConst::BULLET_MOVE_CIRCLE: return doCircleMove(targetRole, isInit);
        case BattleConst::BULLET_MOVE_XYCURVE: return doXZCovueMove();
        default:
            // A type without a path gets a life of one frame. Lasers may come here too, so they
            // raise no fault.
            setLife(1);
            if (!isLaser) reportFault("Bullet", dataId, "has no path");
    }
}

// aimAtTarget is a marker and not an angle, so it counts as 0 degrees when there is nothing to aim
// at. A rotation of 30 on an owner turned by 90 degrees gives 120 if the bullet turns with its
// owner.
float InstanceBullet::launchAngle(int rotation, bool turnsWithOwner) const {
    const float degrees = rotation == aimAtTarget ? 0 : rotation;
    return turnsWithOwner ? degrees + owner->rotationRad * BattleFunc::radtoAngle : degrees;
}

// Tests a box around the bullet, half a screen to each side with the edges included, not a circle.
bool InstanceBullet::isNearby(const PointExpand& point) const {
    return std::abs(point.x - pos.x) <= BattleFunc::halfWidth && std::abs(point.z - pos.z) <= BattleFunc::halfHeight;
}

// Straight line

void InstanceBullet::doLineMove(InstanceLogical* targetRole, bool isInit) {
    const float perFrame =
        BattleFunc::turnSpeedToFrame(pathParams[lineSpeed]) * bonusFactor(BattleConst::attr_bulletspd);
    // A launch and a piercing bullet hold their set angle. Other bullets turn towards a new
    // target, and without one they get no new velocity and fly on as before.
    const bool keepsAngle = isInit || _collisionParams.hitKind == BattleConst::bullet_hit_through;
    gravityAble = false;

    std::optional<PointExpand> velocity;
    if (targetRole && (!keepsAngle || _rotationStyle == aimAtTarget)) velocity = aimedVelocity(*targetRole, perFrame);
    if (velocity) {
        // Height and depth both move the picture up the screen, so they are added for the visible
        // angle.
        setRotation(std::atan2(velocity->y + velocity->z, velocity->x) * BattleFunc::radtoAngle);
    } else if (keepsAngle) {
        const float angle = lineAngle(isInit && !isWorldAlonePos);
        velocity = alongGround(perFrame, angle * BattleFunc::angletoRad);
        setRotation(angle);
    }

    // The life is set at launch alone, so aiming anew does not prolong the flight.
    if (isInit) moveFrame = floorToInt(BattleFunc::miniSecondToFrame * pathParams[lineLife]);
    if (velocity) initMove(velocity->x, velocity->y, velocity->z);
    faceToSpeed(faceEaseFrames);
    if (!isInit && bounces()) _followRole = targetRole;
}

float InstanceBullet::lineAngle(bool turnsWithOwner) const {
    if (_rotationStyle != randomDirection) return launchAngle(_rotationStyle, turnsWithOwner);
    return launchAngle(RandomUtis::getOneRandomInt(360, 0, BattleFunc::battleRandomIndex), turnsWithOwner);
}

std::optional<PointExpand> InstanceBullet::aimedVelocity(const InstanceLogical& target, float perFrame) const {
    constexpr float levelFlightWithin = 10;
    // The offset lifts the aim above the target's position. A remaining height difference of up to
    // 10 is then dropped, so a difference of 8 gives a level flight.
    PointExpand way(target.pos.x - pos.x, target.pos.y - pos.y + initOffsetY, target.pos.z - pos.z);
    if (std::abs(way.y) <= levelFlightWithin) way.y = 0;
    // On top of the target there is no direction to normalise; the caller falls back to the launch
    // angle if the bullet keeps one.
    if (VectorTools::scalarLengthSquared(way) == 0) return std::nullopt;
    return VectorTools::scale(VectorTools::normalize(way, way), perFrame, way);
}

// Arc to a target

void InstanceBullet::doCovueMove(InstanceLogical* targetRole, bool isInit) {
    constexpr int spareFrames = 2 * BattleFunc::battleLogicalFrame;  // so that it ends by landing
    const std::optional<PointExpand> special = findSpecialPoint();
    // A special point wins over the target, and with neither the bullet's own position makes dx
    // and dz 0.
    const PointExpand point = special.value_or(targetRole ? targetRole->pos : pos);
    const float dx = point.x - pos.x;
    const float dz = point.z - pos.z;

    // A fixed distance replaces the measured one, but not for a special point, which has to be
    // reached exactly.
    const bool hasFixedDistance = !special && pathParams[curveDistance] != 0;
    const float distance = hasFixedDistance ? pathParams[curveDistance] : std::sqrt(dx * dx + dz * dz);
    const float perFrame = pathParams[curveSpeed] / framesPerSecond * bonusFactor(BattleConst::attr_bulletspd);
    const float apex =
        std::min<float>(distance * pathParams[curveApexShare] / BattleConst::ratioOne, pathParams[curveApexCap]);
    gravityAble = true;
    // This comes before the arc, which is fitted to moveFrame. A distance of 1000 at 300 per frame
    // is rounded up to 4 frames.
    setLife(perFrame == 0 ? 0 : ceilToInt(distance / perFrame));

    const bool aimsAtRole = targetRole && _rotationStyle == aimAtTarget;
    const float angle =
        special || aimsAtRole ? std::atan2(dz, dx) : launchAngle(_rotationStyle, isInit) * BattleFunc::angletoRad;
    const PointExpand velocity = alongGround(perFrame, angle);
    initMove(velocity.x, 0, velocity.z);
    if (aimsAtRole && dx == 0) return;

    // With no point to land on, the arc comes down to the height at which the bullet first
    // appeared.
    const float endHeight = (special || targetRole ? point.y : _initAppearPos.y) + initOffsetY;
    if (const std::optional<Arc> arc = arcBetween(pos.y, endHeight, apex, moveFrame)) {
        addSpeed.y = arc->gravity;
        initJump(arc->startSpeed);
        // The arc needs the exact flight time, but the life gets two seconds more, so that
        // checkHitLandAction ends the bullet and not the timer. Without an arc the shorter life
        // stays.
        setLife(saturate(int64_t{moveFrame} + spareFrames));
    }
    faceToSpeed(faceEaseFrames);
    if (bounces()) _followRole = targetRole;
}

// Looks for an item's point and then for an area's point, so the area wins when both are near. An
// id of 0 switches its search off.
std::optional<PointExpand> InstanceBullet::findSpecialPoint() const {
    const int group = skillAction->skill->groupId;
    std::optional<PointExpand> found;
    const auto takeIfNearby = [&](const std::optional<PointExpand>& point) {
        if (point && isNearby(*point)) found = point;
    };
    if (expandItemId != 0) takeIfNearby(owner->getSpecialItemPointById(expandItemId, group));
    if (expandSkillGroupId != 0) takeIfNearby(owner->getSpecialAoePointByGroupId(expandSkillGroupId, group));
    return found;
}

void InstanceBullet::checkHitLandAction() {
    constexpr float groundHeight = 1000;
    constexpr CircleRange impact{6000};
    // Acts one step ahead, and on falling bullets alone. At height 1500 with a speed of -600 the
    // next height is 900, which is below 1000 and counts as landed.
    if (speed.y >= 0 || pos.y + speed.y >= groundHeight) return;

    const Flight flight{*this};
    if (owner->camp == BattleConst::camp_player) {
        ScratchList<InstanceBox*> boxes;
        ChooseTrigger::chooseInstanceByCircle(pos, impact, controler->_boxItemArr, boxes);
        openBoxes(boxes);
        // Opening boxes can end this bullet's flight, and then it must not be destroyed a second
        // time.
        if (flight.ended()) return;
    }
    speed.y = 0;
    destoryBullet();
}

// Circle around the owner

void InstanceBullet::doCircleMove(InstanceLogical* targetRole, bool isInit) {
    if (isInit) {
        // A launch sets the start angle, the step and the life. Each later call advances the angle
        // by one step, so it has to come once per logic frame for the speed to hold.
        circleFollowRotation = targetRole && _rotationStyle == aimAtTarget
                                   ? BattleFormulaTrigger::getTwoInstanceRad(*this, targetRole)
                                   : launchAngle(_rotationStyle, !isWorldAlonePos) * BattleFunc::angletoRad;
        circleRotateSpeed = pathParams[circleDegrees] / framesPerSecond * BattleFunc::angletoRad;
        // A life of -1 is kept as it is and not converted from milliseconds.
        moveFrame = pathParams[circleLife] == -1 ? -1 : BattleFunc::turnMinisecondToframe(pathParams[circleLife]);
    } else {
        circleFollowRotation += circleRotateSpeed;
    }

    const PointExpand spoke = alongGround(pathParams[circleRadius], circleFollowRotation);
    // The position is worked out afresh from the owner's, so the circle moves along with the
    // owner.
    setPos(owner->pos.x + spoke.x + initOffsetX, 0, owner->pos.z + spoke.z + initOffsetZ);
    if (pathParams[circleFaces] != 0) setRotationRad(circleFollowRotation);
}

// Lob across the screen

void InstanceBullet::doXZCovueMove() {
    constexpr float apexOverBoss = 10000;
    const float speedFactor = bonusFactor(BattleConst::attr_bulletspd);
    // A speed bonus shortens the flight: a factor of 2 halves the time. A factor of 0 counts as 1
    // to avoid dividing by zero.
    const float time = BattleFunc::turnMinisecondToframe(pathParams[lobTime]) / (speedFactor == 0 ? 1 : speedFactor);
    // The second hop takes half the time and has no drop, so it ends at the depth where it began.
    if (bounceTime == 1)
        return startLob({roundToInt(time * 0.5f), static_cast<float>(pathParams[lobSecondApex]), 0}, nullptr);

    Lob lob{roundToInt(time), static_cast<float>(pathParams[lobApex]), static_cast<float>(BattleFunc::halfHeight)};
    const InstanceLogical* boss = findBossToLobAt();
    if (boss) {
        // A lob at a boss takes 70 percent of the time, 70 frames instead of 100, and peaks 10000
        // above the boss, or above the start if the boss is lower.
        lob.frames = roundToInt(0.7f * lob.frames);
        lob.apex = std::max(boss->pos.z - pos.z, 0.0f) + apexOverBoss;
    }
    startLob(lob, boss);
}

// The boss is taken to be the first unit of toCampArr in a boss wave. An empty list or a boss out
// of reach gives null, and the lob then picks a random side.
const InstanceLogical* InstanceBullet::findBossToLobAt() const {
    if (pathParams[lobSide] != randomSideOrBoss || !controler->refreshControler->isBossWave()) return nullptr;
    const InstanceLogical* first = owner->toCampArr ? elementOr(*owner->toCampArr, 0) : nullptr;
    return first && isNearby(first->pos) ? first : nullptr;
}

void InstanceBullet::startLob(Lob lob, const InstanceLogical* boss) {
    // The lob rises and falls along z, not y. If no arc fits, speed and gravity are both 0.
    const Arc arc = arcBetween(pos.z, pos.z - lob.drop, lob.apex, lob.frames).value_or(Arc{});
    // The second hop keeps the sideways speed of the first.
    float across = speed.x;
    if (boss) {
        // It passes the boss on its way down.
        const float rise = std::sqrt(-2 * lob.apex / arc.gravity);
        const float fall = std::sqrt(2 * (boss->pos.z - pos.z - lob.apex) / arc.gravity);
        // The sideways way is spread over the frames up to the apex and down to the boss. With
        // gravity -2, apex 10000 and a boss level with the bullet, both take 100 frames, so 4000
        // sideways becomes 20 per frame. A gravity of 0 would spoil both roots, so it gives no
        // sideways speed.
        across = arc.gravity < 0 ? (boss->pos.x - pos.x) / (rise + fall) : 0;
    } else if (bounceTime == 0) {
        across = sideSpeed(lob.frames);
    }
    addSpeed.z = arc.gravity;
    initMove(across, 0, arc.startSpeed);

    if (pathParams[lobSecondApex] == 0) return setLife(lob.frames);
    const CommonCallBack1 onArcOver{this, &InstanceBullet::delayCheckMoveStyle};
    // The callback now ends this hop instead of the life. An older one is cleared first, so that
    // two cannot be pending for the same bullet.
    moveFrame = -1;
    controler->clearCallBack(this, onArcOver);
    controler->setCallBack(lob.frames, onArcOver, this);
}

float InstanceBullet::sideSpeed(int frames) const {
    int side = pathParams[lobSide];
    if (side == randomSide || side == randomSideOrBoss) {
        side = RandomUtis::getOneRandomInt(2, 0, BattleFunc::battleRandomIndex) == 0 ? -1 : 1;
    }
    // Whole division drops the rest: 1000 over 30 frames gives 33 per frame.
    const int64_t wholeSpeed = frames == 0 ? 0 : int64_t{pathParams[lobDistance]} / frames;
    return static_cast<float>(wholeSpeed * side);
}

// Runs when a hop is over. The first time it marks the stage as 1 before starting the second hop,
// since doXZCovueMove reads it. The next time it takes gravity away and lets the bullet run out
// sideways.
void InstanceBullet::delayCheckMoveStyle() {
    if (std::exchange(bounceTime, 1) == 0) return doXZCovueMove();
    addSpeed.z = 0;
    setLife(BattleFunc::turnMinisecondToframe(pathParams[lobRunOut]));
    initMove(speed.x, 0, 0);
}

// On any path

void InstanceBullet::checkAdjustAngle() {
    // The angle is renewed on odd updates, every second one.
    if (rotateType == 0 || updateCount % 2 == 0) return;
    setRotationRad(std::atan2(speed.z + speed.y, speed.x));
    faceToSpeed(faceEaseFrames);
}

void InstanceBullet::checkBorder() {
    if (borderType == 0) return;
    PointExpand crossing;
    controler->posControler->checkBorder(pos.x, pos.z, realSize[0], realSize[0], speed.x, speed.z, 1, crossing);
    if (crossing.x == 0 && crossing.z == 0) return;

    // A crossing has a nonzero part for each axis that was hit, so in a corner both speeds turn
    // round.
    if (crossing.x != 0) speed.x = -speed.x;
    if (crossing.z != 0) speed.z = -speed.z;
    clearHitArr();
    // Bullets with isFenlie set still reflect, but do not set off the reflection trigger.
    if (isFenlie) return;
    UnitList car;
    if (controler->mainHero) car.push_back(controler->mainHero);
    ConditionTrigger::onOpportunityByInstance(ConditionTrigger::opportunity_bulletReflect, *owner,
                                              {car, skillAction, this});
}

void InstanceBullet::checkFollowRole() {
    if (!_followRole) return;
    if (_followRole->hp() <= 0) {
        // The pointer is dropped as soon as the role is dead. A bouncing bullet on a line ends
        // with it, others fly on.
        _followRole = nullptr;
        if (bounces() && _bulletMoveType == BattleConst::BULLET_MOVE_LINE) destoryBullet();
    } else if (_followRole->_myState != BattleConst::state_stand) {
        // Adds the role's own step to the bullet's position, so the bullet keeps its place
        // relative to a moving role.
        VectorTools::add(pos, _followRole->speed, pos);
    }
}

}  // namespace cb
