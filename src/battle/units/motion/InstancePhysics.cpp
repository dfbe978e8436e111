/*
 * Steers a role's rigid body over the ground, one frame at a time. Steering reads the role and
 * controller that setData stores, so setData comes first, and initBehaviour then needs the body it
 * bound. The chase works out an impulse when it re-aims, keeps it in force and replays it on the
 * frames between, while car steering computes a new one on each call. Knock-back slides, hops and
 * squashing run inside the chase, timed by the role's hit frame and jump counter. A role that
 * strays is passed to the waves and stops chasing while isResetPosUse is set.
 */
#include "battle/units/motion/InstancePhysics.h"

#include <algorithm>
#include <cmath>

#include "battle/core/BattleFunc.h"
#include "battle/core/BattleLogicalControler.h"
#include "battle/presentation/BattleRoleView.h"
#include "battle/skills/BuffTrigger.h"
#include "battle/units/motion/PhysicsBehaviour.h"
#include "battle/units/roles/InstanceHero.h"
#include "battle/world/waves/RefreshControler.h"
#include "engine/core/Prefetch.h"
#include "engine/physics/Collider2D.h"
#include "engine/physics/Rigidbody2D.h"
#include "engine/scene/SceneObject.h"
#include "framework/maths/VectorTools.h"
#include "framework/services/LogsManager.h"

namespace cb {

namespace {

/// After a car's hit a role slides and is squashed for so many frames, and is back to its own speed after so many.
constexpr int slideFrames = 9;
constexpr int recoveryFrames = 16;
// Between re-aims the stored impulse is replayed, so a chaser's heading can be this many frames
// old.
constexpr int reaimInterval = 20;

void applyFriction(Rigidbody2D& body) {
    body.setVelocity(body.velocity() * BattleFunc::friction);
}

void tilt(const InstanceBasic& role, float degrees) {
    if (SceneObject* model = role.modelNode()) model->setLocalEulerAngles({0, 0, degrees});
}

}  // namespace

// The role is stored before the body is bound, because bindBody reads its mass. An enemy's scale
// and tilt are reset since an earlier squash may have been cut short.
void InstancePhysics::setData(InstanceLogical& instance) {
    isResetPosUse = false;
    bindRole = &instance;
    controler = instance.controler;
    force = {};
    const BaseViewExpand* view = instance.getPhysiceView();
    if (SceneObject* node = view ? view->__cobject.get() : nullptr) bindBody(*node);
    if (instance.camp == BattleConst::camp_enemy && instance._myView) {
        instance._myView->setAniScale(1, 1, 1);
        tilt(instance, 0);
    }
}

void InstancePhysics::bindBody(SceneObject& node) {
    // Asked before the body is added, as afterwards the answer would be yes for every node. A node
    // with its own body keeps its own circle, which may be absent; a new body gets a new circle.
    const bool hasBody = node.getComponent<Rigidbody2D>() != nullptr;
    Rigidbody2D& rigidbody = node.getOrAddComponent<Rigidbody2D>();
    body = rigidbody;
    _reach = Rigidbody2D::Reach(rigidbody);
    collider = hasBody ? node.getComponent<CircleCollider2D>() : &node.addComponent<CircleCollider2D>();
    rigidbody.setMass(bindRole->mass);
    rigidbody.setFreezeRotation(true);
    rigidbody.setLinearDrag(1);
    rigidbody.setGravityScale(0);
    rigidbody.setSimulated(true);
    if (!hasBody) LogsManager::warn("这个对象没有绑定刚体,", node.name());
}

void InstancePhysics::initBehaviour() {
    if (!body) return;
    physicsBehaviour = body->object().getOrAddComponent<PhysicsBehaviour>();
    physicsBehaviour->bindInstance = bindRole;
}

// Speed and simulation are switched off while the body is still held. Clearing bindInstance makes
// later contacts of the pooled object go unreported.
void InstancePhysics::release() {
    resetSpeed();
    activityBody(false);
    if (physicsBehaviour) physicsBehaviour->bindInstance = nullptr;
    body = nullptr;
    _reach = {};
    collider = nullptr;
    physicsBehaviour = nullptr;
}

void InstancePhysics::activityBody(bool simulated) {
    if (body) body->setSimulated(simulated);
}

void InstancePhysics::moveToTargetRole(const InstanceLogical* role) {
    if (!role || isResetPosUse || !_reach.reaches() || !bindRole->checkCanMove()) return;
    // A role under forced control only slows down: it neither steers nor advances its hop.
    if ((bindRole->ctrlBuffBit() & BuffTrigger::forceCtrlBuffBit) != 0) return applyFriction(*body);

    // For a hit at frame 100 this is 1 at frame 101, 9 at frame 109, the last of the slide, and 16
    // at frame 116, when the role may take its full speed again.
    const int sinceHit = controler->updateCount - bindRole->beHitFrame;
    if (sinceHit <= slideFrames) {
        applyFriction(*body);
        // A role that joins in the first frames of a battle counts as just knocked back, and slides so; it was never
        // hit, though, and keeps its shape.
        if (bindRole->beHitFrame > 0) adjustScaleByHitFly(sinceHit);
    }
    // Checked after the friction, so a role busy with another action still slows down after a hit.
    if (bindRole->currentAiAction != BattleConst::aiaction_none) return;
    // The frame after a hit re-aims at once, since the knock-back has changed where the role is
    // heading from.
    if (sinceHit == 1 || controler->updateCount % reaimInterval == 0) return reaim(*body, *role, sinceHit);
    checkDoJump();
    _reach.addImpulse(force);
}

void InstancePhysics::fetchForChase(const InstanceLogical& chaser, int stage) {
    // Stage 0 uses only the address of the binding and reads nothing from it; later stages do read
    // it, to reach the body.
    const InstancePhysics& physics = chaser.physicsPlace();
    if (stage > 0) return physics._reach.prefetch(stage - 1);
    // Its virtual table's address and its binding's, the line of what the chase reads, and the binding itself,
    // whose place is known before it is made.
    prefetch(&chaser, 1);
    prefetch(&chaser.pos, sizeof(chaser.pos));
    prefetch(&chaser.camp, 1);
    prefetch(&physics, sizeof(InstancePhysics));
}

void InstancePhysics::reaim(Rigidbody2D& rigidbody, const InstanceLogical& target, int sinceHit) {
    const Vec2 toCar = offsetTo(target);
    // A stray gets no hop and no impulse this frame, and force keeps its old value.
    if (handBackIfStray(toCar)) return;
    checkDoJump();
    const Vec2 direction = chaseDirection(toCar);
    force = direction * bindRole->cachePhysicsSpeed;
    if (sinceHit >= recoveryFrames && direction != Vec2() && bindRole->mass > 0) {
        // One impulse of force a frame against a linear drag of 1 settles near this speed, so the
        // role starts at its cruising pace. With force 2, mass 4 and 30 frames a second it is 15.
        // Before recoveryFrames this would wipe out the slide.
        rigidbody.setVelocity(force / bindRole->mass * static_cast<float>(BattleFunc::battleLogicalFrame));
    }
    rigidbody.addImpulse(force);
}

/// Zero for a target without a view.
Vec2 InstancePhysics::offsetTo(const InstanceBasic& target) const {
    const SceneObject* view = target.viewNode();
    // Points from the body to the target. A zero offset also gives a zero direction, so such a
    // role gets no push.
    return view ? Vec2(view->localPosition() - body->object().localPosition()) : Vec2();
}

bool InstancePhysics::insidePlayArea(Vec2 toCar) const {
    const int mapType = controler->mapBlockType;
    if ((mapType & BattleConst::blockMap_type_horizontal) != 0 && std::abs(toCar.x) > BattleFunc::outAreaWid) {
        return false;
    }
    if ((mapType & BattleConst::blockMap_type_vertical) == 0) return true;
    // In the carnival the car drives on by itself: what it has passed is soon lost, and what lies ahead waits for it.
    const bool isCarnival = controler->gameMode == BattleConst::battle_game_mode_carnival;
    // A positive toCar.y means that the car is further along y than the role. With outAreaHei at
    // 20, a carnival role may be 10 behind or 200 ahead; otherwise the limit is 20 both ways.
    const float behind = BattleFunc::outAreaHei * (isCarnival ? 0.5f : 1);
    const float ahead = BattleFunc::outAreaHei * (isCarnival ? 10.0f : 1);
    return toCar.y <= behind && toCar.y >= -ahead;
}

/// Hands a monster that fell too far behind the car back to the waves. Bosses never stray.
bool InstancePhysics::handBackIfStray(Vec2 toCar) {
    if (bindRole->lifeType == BattleConst::LIFE_BOSS || insidePlayArea(toCar)) return false;
    // From here on moveToTargetRole returns at its first check, so the role is not handed over
    // again each frame.
    isResetPosUse = true;
    controler->refreshControler->AddModifyPosMonster(bindRole);
    return true;
}

/// Aims past the car by the role's formation offset, so that a formation keeps its width. Zero on top of the car.
Vec2 InstancePhysics::chaseDirection(Vec2 toCar) const {
    const float distance = glm::length(toCar);
    const float offset = bindRole->formationOffset;
    // Within the offset the ratio below could pass 1, where asin has no result, so the role heads
    // straight for the car.
    if (offset == 0 || distance <= std::abs(offset)) return distance > 0 ? toCar / distance : Vec2();
    // At distance 10 and offset 5 the aim turns by asin(0.5), 30 degrees, and its line passes 5
    // units beside the car.
    const float angle = std::atan2(toCar.y, toCar.x) - std::asin(offset / distance);
    return {BattleFunc::GetMathCos(angle), BattleFunc::GetMathSin(angle)};
}

// Only stores the impulse; applyForce sends it to the body.
void InstancePhysics::recountVelocity() {
    if (!body || !controler->mainHero || !bindRole->checkCanMove()) return;
    force = chaseDirection(offsetTo(*controler->mainHero)) * bindRole->cachePhysicsSpeed;
}

void InstancePhysics::applyForce() {
    if (body) body->addImpulse(force);
}

void InstancePhysics::moveByAngle(float ang, float speed) {
    constexpr float driftKept = 0.5f;
    constexpr float strongestPush = 15;
    if (!body) return;
    const Vec2 heading{std::cos(ang), std::sin(ang)};
    const Vec2 now = body->velocity();
    const float forward = glm::dot(now, heading);
    const bool isBoosted = speed > bindRole->cachePhysicsNoMassSpeed + 0.01f;
    // The full push is for a boosted car that already rolls forward; otherwise the ease factor
    // scales it.
    const float ease = forward >= 0 && isBoosted ? 1 : BattleFunc::carRotateEaseParams2;
    body->setVelocity(VectorTools::vecAtoBFollowPos(now.x, now.y, heading.x, heading.y, driftKept, true));

    // The floor of 1 keeps a small push even at or above the wanted speed. With speed 10, forward
    // 4, ease 1, mass 2 and 30 frames, push is 6 * 2 / 30 = 0.4 and the impulse 4.
    const float push = std::max((speed - forward) * ease, 1.0f) * bindRole->mass / BattleFunc::battleLogicalFrame;
    force = heading * std::min(push, strongestPush) * speed;
    applyForce();
}

void InstancePhysics::updateFriction() {
    if (body && !body->isSleeping()) applyFriction(*body);
}

void InstancePhysics::resetSpeed() {
    if (body) body->setVelocity(originSpeed);
}

Vec2 InstancePhysics::velocity() const {
    return body ? body->velocity() : Vec2();
}

// Speed changes before the node moves. With 2 frames, speed 3 and addSpeed -2, the node goes up 1,
// then down 1. The last step sets the height to exactly 0, whatever the sum came to.
void InstancePhysics::checkDoJump() {
    InstanceLogical& role = *bindRole;
    if (role.jumpFrame <= 0 || !body) return;
    --role.jumpFrame;
    role.speed.y += role.addSpeed.y;
    SceneObject& node = body->object();
    node.setLocalPosition(node.localPosition() + Vec3(0, role.speed.y, 0));
    role.physicsHeight = role.jumpFrame == 0 ? 0 : role.physicsHeight + role.speed.y;
}

void InstancePhysics::adjustScaleByHitFly(int frame) {
    constexpr float heaviestSquashed = 10;
    BattleRoleView* view = bindRole->getView();
    if (!view || bindRole->mass > heaviestSquashed) return;
    const auto squash = [&](float along, float across) {
        // The squash follows the axis of the faster movement; equal paces count as movement along
        // y.
        const Vec2 pace = glm::abs(velocity());
        const bool isSideways = pace.x > pace.y;
        view->setAniScale(isSideways ? along : across, isSideways ? across : along, 1);
    };
    // Frames not listed hold the last shape: flattened at 1, stretched at 3, normal at 5, with the
    // tilt kept until the slide ends.
    switch (frame) {
        case 1:
            squash(0.8f, 1.2f);
            tilt(*bindRole, static_cast<float>(BattleFunc::monsterBeHitRotate));
            break;
        case 3: squash(1.3f, 0.7f); break;
        case 5: squash(1, 1); break;
        case slideFrames: tilt(*bindRole, 0); break;
        default: break;
    }
}

}  // namespace cb
