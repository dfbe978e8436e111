#include "battle/core/BattleFunc.h"
#include "battle/core/BattleLogicalControler.h"
#include "battle/skills/BattleSkillData.h"
#include "battle/skills/BtChooseTartgetCfg.h"
#include "battle/skills/ChooseTrigger.h"
#include "battle/skills/SkillActionTrigger.h"
#include "battle/units/motion/InstancePhysics.h"
#include "battle/units/roles/InstanceHero.h"
#include "battle/world/waves/RefreshControler.h"
#include "engine/physics/Rigidbody2D.h"

namespace cb {

namespace {

/// An interval of 0 never comes round.
bool isDue(int frames, int interval) {
    return interval > 0 && frames % interval == 0;
}

bool isFence(const InstanceLogical& role) {
    return role.lifeType == BattleConst::LIFE_BOSS_OBSTACLE;
}

bool flies(const InstanceLogical& role) {
    return role.lifeKind == BattleConst::role_kind_fly;
}

/// Dead, or taken off the field alive: neither reports the end of its contact.
bool isGone(const InstanceLogical& role) {
    return role.hp() <= 0 || !role.checkIsUsing();
}

}  // namespace

int InstanceHero::partTouchedBy(const InstanceLogical& monster) const {
    return ChooseTrigger::checkCarHitPart(*this, monster, BattleFunc::threeHalfpi);
}

// The car is of several colliders, each of which reports its own touches and hits at its own: a contact lasts until
// the last of them lets go.
void InstanceHero::onCarFirstHitMonster(InstanceLogical* monster) {
    if (!monster) return;
    ++carTouchCounts[monster];
    carHitMonsFrameMap[monster] = controler->updateCount;
    checkHitMonster(monster, true, partTouchedBy(*monster), false);
}

void InstanceHero::onMonsterLeave(InstanceLogical* mons) {
    if (int* touches = carTouchCounts.find(mons); touches && --*touches > 0) return;
    carTouchCounts.erase(mons);
    carHitMonsFrameMap.erase(mons);
}

void InstanceHero::checkCarHitMonster() {
    const BattleTicket battle = controler->ticket();
    for (size_t i = 0; i < carHitMonsFrameMap.size() && !battle.ended(); ++i) {
        const auto [monster, firstFrame] = carHitMonsFrameMap.entryAt(i);
        if (isGone(*monster)) continue;
        const int frames = controler->updateCount - firstFrame;
        const bool mayHurt =
            monster->lifeType != BattleConst::LIFE_MONSTER || frames >= BattleFunc::battleFirstHitFrame;
        if (mayHurt && isDue(frames, BattleFunc::carBeHitCd)) {
            checkHitMonster(monster, false, BattleConst::hit_car_end, false);
        }
        if (!battle.ended() && isDue(frames, BattleFunc::carHitMonsterCd)) {
            checkHitMonster(monster, false, BattleConst::hit_car_head, false);
        }
    }
    carHitMonsFrameMap.eraseIf([](const auto& contact) { return isGone(*contact.first); });
    carTouchCounts.eraseIf([](const auto& touches) { return isGone(*touches.first); });
}

void InstanceHero::checkHitMonster(InstanceLogical* monster, bool isFristHit, int checkType, bool hasHitHead) {
    if (!monster || (!isFristHit && partTouchedBy(*monster) != checkType)) return;
    // The car's own summons (a turret, a drone) bump into it; they are on its side and neither hurts the other.
    if (monster->camp == camp) return;
    const BattleTicket battle = controler->ticket();
    const bool isAtHead = checkType == BattleConst::hit_car_head;
    // A flyer and the car hurt each other wherever they touch.
    if (!isAtHead || flies(*monster)) takeHitFrom(*monster, isFristHit);
    if (battle.ended() || isFence(*monster)) return;
    if (isAtHead) {
        ram(*monster, isFristHit);
    } else if (flies(*monster) && !hasHitHead) {
        ram(*monster, true);
    }
}

void InstanceHero::takeHitFrom(InstanceLogical& monster, bool isFristHit) {
    constexpr int harmlessFence = 1;
    if (isFristHit && monster.lifeType == BattleConst::LIFE_MONSTER && !flies(monster)) return;

    // A fence has no attack of its own, and hurts with that of the boss.
    InstanceLogical* attacker = &monster;
    if (isFence(monster)) {
        const bool hurts = toCampArr && controler->refreshControler->bossObstacleStyle != harmlessFence;
        attacker = hurts ? elementOr(*toCampArr, 0) : nullptr;
    }
    const auto effect = controler->defaultHitSkill ? elementOr(controler->defaultHitSkill->hitActionArr, 0) : nullptr;
    if (attacker && effect) SkillActionTrigger::doOneDamageEffect(*attacker, *effect, *this);
}

void InstanceHero::ram(InstanceLogical& monster, bool isFristHit) {
    if (!hitSkill) return;
    RoleList& targets = hitSkill->tempChooseArr;
    targets = {&monster};
    if (hitSkill->chooseTartgetCfg) ChooseTrigger::chooseByTargetType(targets, hitSkill->chooseTartgetCfg->targetType);
    if (targets.empty()) return;

    const BattleTicket battle = controler->ticket();
    giveOutHitSkill(hitSkill, &monster);
    if (isFristHit && !battle.ended()) knockBack(monster);
}

/// The monster flies on in the direction in which the contact has pushed it.
void InstanceHero::knockBack(InstanceLogical& monster) {
    controler->playSound(SoundConst::hit_monster, -1);
    monster.beHitFrame = controler->updateCount;
    if (!bodyNode() || !monster.bodyNode() || monster.sqrtMass <= 0) return;

    const float push = glm::length(bindPhysics->velocity()) / 3 * BattleFunc::colliderValue / monster.sqrtMass;
    const float rushFactor = fromRatio(attr(BattleConst::attr_rushforce)) + 1;
    const Vec2 direction = normalizedOrZero(monster.bindPhysics->velocity());
    if (monster.bodyNode()) monster.bindPhysics->body->setVelocity(direction * rushFactor * push);
    if (push > 1 && monster.hp() > 0) knockUp(monster, push);
}

void InstanceHero::knockUp(InstanceLogical& monster, float push) const {
    const int riseFrames = BattleFunc::colliderJumpFrame;
    if (riseFrames <= 0) return;
    // When the car drives down the screen, a hop upwards would carry the monster through it.
    const float heading = wrapDegrees(-currentLookAng);
    const bool drivesDown = heading >= 250 && heading <= 290;
    const float lift = (drivesDown ? -push : push) * BattleFunc::colliderJumpValue;
    monster.speed.y = lift;
    monster.addSpeed.y = -lift / static_cast<float>(riseFrames);
    monster.jumpFrame = 2 * riseFrames;
    monster.physicsHeight = 0;
    monster.bindPhysics->recountVelocity();
}

}  // namespace cb
