/*
 * Keeps a unit's attributes, hp, energy and size, and runs its death. setData builds them from the
 * config row, and initSomeAttr then hooks up onAttrChange, so that later attribute changes reach
 * hp, energy, speed and mass. Damage and heals go through changeHp; when hp reaches 0,
 * doDiedLogical clears the buffs, moves the unit from the living to the dead list and reports the
 * death, which may revive it. Units are pooled, so setData wipes the state of the last life and
 * onSetToCache gives back views and bars.
 */
#include "battle/units/layers/InstanceLife.h"

#include <algorithm>
#include <cmath>
#include <utility>

#include "battle/core/BattleDebugTool.h"
#include "battle/core/BattleFunc.h"
#include "battle/core/BattleLogicalControler.h"
#include "battle/core/PoolCode.h"
#include "battle/presentation/BattleRoleView.h"
#include "battle/presentation/RoleBuffBar.h"
#include "battle/presentation/RoleHealthBar.h"
#include "battle/skills/AttributeExtendData.h"
#include "battle/skills/BuffTrigger.h"
#include "battle/skills/ConditionTrigger.h"
#include "battle/skills/SkillActionData.h"
#include "battle/units/layers/InstanceLogical.h"
#include "battle/units/motion/InstancePhysics.h"
#include "battle/world/BattleResControler.h"
#include "battle/world/BattleStatisticsControler.h"
#include "battle/world/drops/BattlePropControler.h"
#include "battle/world/waves/RefreshControler.h"
#include "engine/physics/Rigidbody2D.h"
#include "engine/scene/SceneObject.h"
#include "framework/services/LogsManager.h"
#include "framework/services/PoolTools.h"
#include "view/color/ShaderTools.h"

namespace cb {

namespace {

// The fallback stands in only for a missing cell; a configured 0 is kept.
float numberOr(const Json& row, std::string_view column, float fallback) {
    const Json cell = row.find(column);
    return cell.isNull() ? fallback : cell.asFloat();
}

template <class Bar>
void poolBar(std::shared_ptr<Bar>& bar, std::string_view poolCode, int camp) {
    if (!bar) return;
    bar->onSetToCache();
    // Pooled per camp, and the pointer is emptied at once, so a second call, as from dispose after
    // onSetToCache, does nothing.
    PoolTools::cacheItem(PoolKey(poolCode) + camp, std::exchange(bar, nullptr));
}

}  // namespace

InstanceLife::InstanceLife(BattleLogicalControler* controler) : InstanceFindWay(controler) {
    // A target rule of the table's and the key of the area, so that being chosen the first time allocates nothing.
    constexpr size_t usualSortKeys = 2;
    tempSortValueArr.reserve(usualSortKeys);
    // Likewise for the kinds of buff that a unit usually holds at once, so that its first buffs allocate nothing.
    constexpr size_t usualBuffKinds = 4;
    _buffInfo.reserve(usualBuffKinds);
}

InstanceLife::~InstanceLife() = default;

void InstanceLife::setData(Json data) {
    InstanceFindWay::setData(std::move(data));
    resetLifeState();
    // The order matters from here on: attributes are built from cfgData, hp from the attributes,
    // and cacheSpeeds needs the mass that readRoleConfig sets.
    cfgData = controler->resControler->getRoleCfgs(dataId, _data, lifeType);
    buildAttributes(dataId, controler->userData, controler->globalAttrMap);
    setHp(maxHp());
    readRoleConfig();
    initSkillData();
    playAction(BattleConst::LABEL_IDLE, {.loop = true, .resumeIdle = true});
    cacheSpeeds();
    initStand();
    readSize();
}

void InstanceLife::resetLifeState() {
    diedState = BattleConst::DIED_STATE_NONE;
    energy = 0;
    invincibleNum = 0;
    lastNumEffectFrame = 0;
    diedBeHitNums = 0;
    currentHitNums = 0;
    tempBeUsedValue = {};
    tempUseValue = {};
    lastAttacker = nullptr;

    setCtrlBuffBit(0);
    // The lists keep their storage for the buffs of the next life of this unit or of another.
    PoolTools::cacheDicChildList(buffInfo());
    buffAttrInfo().clear();
    shieldInfoArr.clear();
    beTauntTargetInfo = {};

    lockTarget = nullptr;
    beLockedNums = 0;
    currentOffsetTarget = nullptr;
    offsetIndex = -1;
    roundOffsetMap.clear();
}

void InstanceLife::buildAttributes(std::string_view id, const Json& userData, const Json& globalAttrMap) {
    if (attrData) {
        // Unhooked first, so that values changed by the reset cannot reach onAttrChange;
        // initSomeAttr hooks it up again.
        attrData->setPropChangeCallBack(nullptr);
        attrData->resetData(id, _data, lifeType, userData, cfgData, globalAttrMap);
    } else {
        attrData = std::make_shared<AttributeExtendData>(id, _data, lifeType, userData, cfgData, globalAttrMap);
    }
}

void InstanceLife::readRoleConfig() {
    skillCount = cfgData.find("skill").size();
    const int blockScale = cfgData.find("heroBlockScale").asInt();
    // A missing or zero heroBlockScale means full size, not a unit scaled to nothing.
    cfgScale = (blockScale != 0 ? fromRatio(blockScale) : 1) * controler->globalScale;
    posType = toInt(numberOr(cfgData, "position", BattleConst::POSTYPE_QIANPAI));
    attackType = cfgData.find("attackType").asInt();
    setMass(configuredMass());
    battleKeepDis = numberOr(cfgData, "battleDis", 10000);
    sight = numberOr(cfgData, "sight", 12000);
    sightDouble = sight * sight;

    if (const Json kinds = cfgData.find("objList"); !kinds.isNull()) {
        objList = TableUtils::getCacheIntArr1(kinds);
    } else {
        objList = {BattleConst::life_sort_hero_fly, BattleConst::life_sort_role_fly, BattleConst::life_sort_hero_land,
                   BattleConst::life_sort_role_land};
    }
}

void InstanceLife::readSize() {
    constexpr float defaultSize = 1000;
    const Json size = cfgData.find("size");
    realSize[0] = size.isNull() ? defaultSize : size[0].asFloat();
    realSize[1] = size.isNull() ? defaultSize : size[1].asFloat();
    // x is halved and y is not: the default of 1000 by 1000 gives a box of 500 by 1000.
    setCheckBoxSize(realSize[0] * 0.5f, realSize[1]);
}

float InstanceLife::configuredMass() const {
    return fromRatio(numberOr(cfgData, "mass", BattleConst::ratioOne));
}

void InstanceLife::setMass(float value) {
    mass = value;
    // A negative mass is clamped for the root only, which would otherwise be NaN; mass itself
    // keeps the value.
    sqrtMass = std::sqrt(std::max(value, 0.0f));
}

void InstanceLife::cacheSpeeds() {
    // The first is the speed attribute in world units, the second its share for one logical frame
    // times mass. Both are copies, so a change of speed has to call this again.
    cachePhysicsNoMassSpeed = getPhysicsSpeed();
    cachePhysicsSpeed = walkSpeed() / unitsPerWorldUnit * mass;
}

void InstanceLife::resetProperty() {
    label.clear();
    InstanceFindWay::resetProperty();
}

void InstanceLife::setCamp(int value) {
    const bool isPlayer = value == BattleConst::camp_player;
    camp = value;
    toCamp = isPlayer ? BattleConst::camp_enemy : BattleConst::camp_player;
    campArr = &controler->getCampArr(camp);
    toCampArr = &controler->getCampArr(toCamp);
    diedArr = &controler->getDiedCampArr(camp);
    toDiedArr = &controler->getDiedCampArr(toCamp);
    // Counts on each call, so setting the camp of one unit again counts it twice.
    ++(isPlayer ? controler->campCreateNums1 : controler->campCreateNums2);
}

void InstanceLife::setFormation(int xIndex, int yIndex) {
    xPosIndex = xIndex;
    yPosIndex = yIndex;
    // Takes the depth from the current position, so the unit has to be placed first.
    targetZPos = pos.z;
}

void InstanceLife::initSomeAttr() {
    if (attrData) attrData->setPropChangeCallBack({this, &InstanceLife::onAttrChange});
    // Hp and energy are filled before the start effects run, so a maximum raised by one of them is
    // added to full hp through onAttrChange.
    setHp(maxHp());
    energy = static_cast<float>(baseEnergy);
    walkForward(normalSkills, [&](std::shared_ptr<BattleSkillData> skill) { runStartExpands(std::move(skill)); });
    if (hitSkill) runStartExpands(hitSkill);
}

void InstanceLife::onSetToCache() {
    releasePhysicsView();
    ShaderTools::clearObjColorTween(modelNode(), true);
    InstanceFindWay::onSetToCache();
    // Attributes changed while the unit lies in the pool must not move its hp or speed.
    if (attrData) attrData->setPropChangeCallBack(nullptr);
    poolBars();
}

void InstanceLife::dispose() {
    releasePhysicsView();
    removeShade();
    InstanceFindWay::dispose();
    poolBars();
    campArr = nullptr;
    toCampArr = nullptr;
}

/// The view and its body go to some other role next, so this one must keep no way to move them.
void InstanceLife::releasePhysicsView() {
    if (bindPhysics) bindPhysics->release();
    const std::shared_ptr<BaseViewExpand> view = std::exchange(physicsView, nullptr);
    if (!view || dynamic_cast<BattleRoleView*>(view.get())) return;
    view->setToCacheCtn();
    PoolTools::cacheItem(view->name(), view);
}

void InstanceLife::poolBars() {
    poolBar(hpBar, PoolCode::POOL_HPBAR, camp);
    poolBar(buffBar, PoolCode::POOL_BUFFBAR, camp);
}

float InstanceLife::attr(AttrId id) const {
    return attrData ? attrData->getOneAttr(id) : 0;
}

float InstanceLife::maxHp() const {
    return attr(BattleConst::attr_maxHp);
}

float InstanceLife::maxEnergy() const {
    return attr(BattleConst::attr_maxEnergy) + _initMaxEnergy;
}

float InstanceLife::energyResume() const {
    return fromRatio(attr(BattleConst::attr_energyresume)) + 1;
}

float InstanceLife::walkSpeed() const {
    // The attribute spread over the logical frames: 300 at 30 frames, say, moves 10 per frame.
    return attr(BattleConst::attr_speed) / BattleFunc::battleLogicalFrame;
}

float InstanceLife::maxWalkSpeed() const {
    return attr(BattleConst::attr_maxSpeed) / BattleFunc::battleLogicalFrame;
}

float InstanceLife::addWalkSpeed() const {
    return attr(BattleConst::attr_addSpeed) / BattleFunc::battleLogicalFrame;
}

float InstanceLife::getPhysicsSpeed() const {
    return attr(BattleConst::attr_speed) / unitsPerWorldUnit;
}

float InstanceLife::extraAttackDis() const {
    return attr(BattleConst::attr_extraAttackDis);
}

float InstanceLife::getAttrValue(AttrId attrId, int attrType) const {
    constexpr int baseValue = 2;
    // Hp and energy are live values, answered from the unit whatever attrType says; for the
    // others, attrType 2 asks for the base value.
    if (attrId == BattleConst::attr_hp) return hp();
    if (attrId == BattleConst::attr_enegry) return energy;
    return attrData && attrType == baseValue ? attrData->getOneBaseAttr(attrId) : attr(attrId);
}

void InstanceLife::changeHp(float value) {
    constexpr int bothCamps = 3;
    // NaN fails every comparison, so it would fall through to setHp(0) below and kill the unit.
    if (std::isnan(value)) return;
    // With the debug switch on, damage turns into a gain of 1 and from here on counts as a heal.
    if (value < 0 && (BattleDebugTool::isInfiniteHp == bothCamps || BattleDebugTool::isInfiniteHp == camp)) value = 1;
    const bool isHeal = value > 0;
    // Comes before any change, so a heal does nothing at all while this buff bit is set.
    if (isHeal && (ctrlBuffBit() & BuffTrigger::disbaletriBuffBit) != 0) return;

    const BattleTicket battle = controler->ticket();
    if (isHeal && hp() <= 0) LogsManager::warn("死亡的角色还在被治疗");
    if (battle.ended()) return;
    if (hp() + value > 0) {
        setHp(std::min(hp() + value, maxHp()));
    } else {
        setHp(0);
        // More damage to a corpse must not run its death again.
        if (!hasDied()) doDiedLogical();
        if (battle.ended()) return;
    }

    if (hpBar) hpBar->onHpChange();
    // Hp is tested again, since the death above may have ended in a revive.
    if (hpBar && hp() <= 0) hpBar->delayHide();
    if (isHeal && camp == BattleConst::camp_player) {
        ConditionTrigger::onOpportunityByInstance(ConditionTrigger::opportunity_addhp, *asRole());
    }
}

void InstanceLife::changeEnergy(float value) {
    // Clamped to 0 and the maximum: with 30 of 100, -50 gives 0 and +90 gives 100.
    energy = energy + value < 0 ? 0 : std::min(energy + value, maxEnergy());
}

void InstanceLife::onAttrChange(AttrId attrId, int oldValue, int newValue) {
    // Widened first, as the difference of two ints can overflow.
    const auto rise = static_cast<float>(int64_t{newValue} - oldValue);
    switch (attrId.number()) {
        case BattleConst::attr_maxHp.number():
            // Death undoes debuffs, and that must not bring the corpse back.
            if (rise > 0 && !hasDied()) {
                // The rise is added to current hp as well: 100 of 200 becomes 200 of 300. A fall
                // takes only what lies above the new maximum, so with 180 of 200 a new maximum of
                // 150 leaves 150.
                changeHp(rise);
            } else if (hp() > maxHp()) {
                changeHp(maxHp() - hp());
            }
            break;
        case BattleConst::attr_maxEnergy.number():
            if (rise > 0) {
                changeEnergy(rise);
            } else if (energy > maxEnergy()) {
                changeEnergy(maxEnergy() - energy);
            }
            break;
        case BattleConst::attr_speed.number():
            cacheSpeeds();
            if (camp == BattleConst::camp_enemy && bindPhysics) bindPhysics->recountVelocity();
            break;
        case BattleConst::attr_mass.number():
            // The attribute is a bonus on top of the configured mass, not the whole mass.
            setMass(fromRatio(newValue) + configuredMass());
            if (bodyNode()) bindPhysics->body->setMass(mass);
            break;
        default: break;
    }
}

void InstanceLife::doDiedLogical() {
    const BattleTicket battle = controler->ticket();
    // Marked first: clearing the buffs changes attributes, and the unit has to count as dead by
    // then, or onAttrChange would heal it and changeHp could start a second death.
    diedState = BattleConst::DIED_STATE_ING;
    if (bindPhysics) bindPhysics->activityBody(false);
    clearAllBuff();
    if (battle.ended()) return;

    leaveTheLiving();
    if (controler->propControler->diedState == 0) {
        reportDeath();
    } else if (camp == BattleConst::camp_enemy) {
        reportSweptAway();
    }
    if (battle.ended()) return;
    // A unit revived during the report skips the death show, which would also cancel its scheduled
    // calls.
    if (hp() > 0) return LogsManager::echo("__被复活了,不需要做后面的判定 ");

    delayDoDiedPerformance();
    if (!battle.ended() && controler->campArr_1.empty()) controler->refreshControler->checkGameLose();
}

void InstanceLife::leaveTheLiving() {
    // Done before the death is reported, so passives and wave checks no longer find this unit in
    // its camp list; rejoinTheLiving moves it back.
    if (campArr) eraseFirst(*campArr, asRole());
    if (camp == BattleConst::camp_player) eraseFirst(controler->allUpdateHealthBarArr, asRole());
    controler->removeLifeInsMap(asRole(), camp);
    if (diedArr) diedArr->push_back(asRole());
}

void InstanceLife::reportDeath() {
    InstanceLogical* role = asRole();
    if (camp == BattleConst::camp_player) {
        ConditionTrigger::onOpportunityByInstance(ConditionTrigger::opportunity_onDied, *role,
                                                  {UnitList(role), nullptr, role});
        return;
    }
    const BattleTicket battle = controler->ticket();
    controler->propControler->oneMonsterDied(role);
    if (!battle.ended()) controler->statistControler->onKillMonster(role);
    if (!battle.ended()) controler->refreshControler->onMonsterDied(role);
    // The opposing camp hears last, after drops, statistics and the wave have taken note, and not
    // at all if one of those steps ended the battle.
    if (!battle.ended() && toCampArr) {
        ConditionTrigger::onOpportunityByArr(ConditionTrigger::opportunity_onRoleDied, *toCampArr,
                                             {UnitList(role), diedSkillActionData, role});
    }
    if (!battle.ended() && camp == BattleConst::camp_enemy) controler->statistControler->onKillMonsterAll();
}

/// A death in the kill-all sweep, which sets off no passives.
void InstanceLife::reportSweptAway() {
    const BattleTicket battle = controler->ticket();
    controler->propControler->oneMonsterDied(asRole());
    if (!battle.ended()) controler->refreshControler->onMonsterDied(asRole());
    if (!battle.ended()) controler->statistControler->onKillMonster(this);
    if (!battle.ended()) controler->statistControler->onKillMonsterAll();
}

void InstanceLife::delayDoDiedPerformance() {
    // Drops what is still scheduled for this unit, such as skill effects, so a corpse casts
    // nothing more.
    controler->clearCallBack(this);
    startDoDiedPerformance();
}

void InstanceLife::setPos(float x, float y, float z) {
    InstanceFindWay::setPos(x, y, z);
    if (physicsView && _myView) physicsView->set3dPos(_myView->localPosition());
}

void InstanceLife::moveToOnePoint(float x, float y, float z, float spd, CommonCallBack1 callFunc, Object* thisObj,
                                  Value callParams, int moveType) {
    // Started before the base call, so that an arrival handled within it can still switch to idle.
    playAction(BattleConst::LABEL_WALK, {.loop = true, .resumeIdle = true});
    InstanceFindWay::moveToOnePoint(x, y, z, spd, std::move(callFunc), thisObj, std::move(callParams), moveType);
    // A move that is over at once has no direction to turn to, so the unit keeps its facing.
    if (_myState != BattleConst::state_move || _moveParams->totalFrame <= 0) return;
    setRotationRad(std::atan2(speed.z, speed.x));
    faceToSpeed(turnFrames);
}

void InstanceLife::overFinalPoint() {
    if (pathIndex >= std::ssize(pathArr)) playAction(BattleConst::LABEL_IDLE, {.loop = true});
    InstanceFindWay::overFinalPoint();
}

BaseViewExpand* InstanceLife::getPhysiceView() const {
    return physicsView ? physicsView.get() : _myView.get();
}

void InstanceLife::setCheckBoxSize(float x, float y) {
    checkBoxSize.x = x;
    checkBoxSize.y = y;
    // The inner box is two thirds of the outer: 500 by 1000 gives about 333 by 667.
    // checkIsInAttackDis adds its x to the reach.
    checkBosInSize.x = x * 2 / 3;
    checkBosInSize.y = y * 2 / 3;
}

void InstanceLife::setBeLockNums(int value) {
    // value is a change, such as 1 or -1, not the new count. Releasing more often than locking
    // ends at 0 with a warning.
    beLockedNums += value;
    if (beLockedNums >= 0) return;
    beLockedNums = 0;
    LogsManager::warn("lockError", "被锁定数量错误,小于0了");
}

bool InstanceLife::isBigBoss() const {
    return lifeType == BattleConst::LIFE_BOSS && controler->refreshControler->isBossWave();
}

}  // namespace cb
