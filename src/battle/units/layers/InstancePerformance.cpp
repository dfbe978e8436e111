/*
 * Shows a role to the player: its actions, shadow, shake, flashes, effects, sounds and death.
 * Callers use general action labels, which are translated to the labels of the current view, and
 * the lengths found for them are kept to time what comes next. Whatever has to happen later is
 * handed to the controller as a callback in this object's name. A death picks its show, plays it
 * and books doEndDiedLogical for the removal; callOffDeathShow takes that booking back and
 * restores the look. The shadow is a record owned through the shadow controller, which has to be
 * told when it goes.
 */
#include "battle/units/layers/InstancePerformance.h"

#include <algorithm>
#include <cmath>

#include "battle/core/BattleFunc.h"
#include "battle/core/BattleLogicalControler.h"
#include "battle/core/BattleObjControler.h"
#include "battle/presentation/BattleRoleView.h"
#include "battle/presentation/BattleTweenControler.h"
#include "battle/presentation/CameraControler.h"
#include "battle/presentation/PerformanceControler.h"
#include "battle/presentation/RoleHealthBar.h"
#include "battle/presentation/quads/BattleShadowControler.h"
#include "battle/skills/BattleBuffData.h"
#include "battle/skills/BattleSkillData.h"
#include "battle/skills/BuffTrigger.h"
#include "battle/skills/SkillActionData.h"
#include "battle/units/effects/BattleEffectData.h"
#include "battle/units/effects/InstanceEffect.h"
#include "battle/units/motion/InstancePhysics.h"
#include "battle/units/roles/InstanceHero.h"
#include "engine/core/Prefetch.h"
#include "engine/physics/Rigidbody2D.h"
#include "engine/scene/SceneObject.h"
#include "framework/resources/ResourceConst.h"
#include "framework/services/LogsManager.h"
#include "view/color/ShaderTools.h"

namespace cb {

namespace {

/// The length of an action that there is no view to ask about, and of a death too short to be worth playing.
constexpr int briefFrames = 10;
constexpr int fadeFrames = 10;
// A dead unit of the player's camp stays this long before removal, without a fade or a fall.
constexpr int friendlyDeathFrames = 30;

// Holds just the labels that the table renames for this view. An unnamed view gets an empty map,
// and getViewLabel then uses the general labels as they are.
std::shared_ptr<const InstancePerformance::LabelMap> readLabelMap(std::string_view viewName) {
    auto labels = std::make_shared<InstancePerformance::LabelMap>();
    const Json row = viewName.empty() ? Json() : BattleFunc::instance().getCfgDatas("RoleAct", viewName, true);
    for (const std::string_view label : BattleConst::default_label_Arr) {
        if (const Json own = row.find(label); !own.isNull()) (*labels)[label] = own.asString();
    }
    return labels;
}

/// The delay that a row of effects gives after the id, in milliseconds.
int delayOf(const StrArr1& row) {
    return row.size() > 1 ? TableUtils::getStringToInt(row[1]) : 0;
}

int toFrames(int milliseconds) {
    return BattleFunc::turnMinisecondToframe(static_cast<float>(milliseconds));
}

}  // namespace

InstancePerformance::InstancePerformance(BattleLogicalControler* controler) : InstanceMove(controler) {}

InstancePerformance::~InstancePerformance() = default;

InstanceLogical* InstancePerformance::asRole() {
    // The cast is not checked at run time. It relies on the object being an InstanceLogical, so it
    // must not be used while the object is still being built or is being destroyed.
    return static_cast<InstanceLogical*>(this);
}

void InstancePerformance::setData(Json data) {
    _sKillSppedUpMap.clear();
    zorderOffset = 0;
    // A leftover end frame would make hitedflash refuse the first flashes of the role's next life.
    _flashFrame = 0;
    diedSkillActionData = nullptr;
    InstanceMove::setData(std::move(data));
    rotationIndex = 0;
    _viewPasuseValue = 0;
    _leftDiedFrame = 0;
    _aniPlaySpeed = 1;
    // Takes away a tint or a fade that the last life may have left on a reused view.
    if (_myView) _myView->resetViewColor();
}

void InstancePerformance::setView(std::shared_ptr<BattleRoleView> view, float x, float y, float z) {
    // The base puts the view in place first; both steps after it read from it.
    InstanceMove::setView(std::move(view), x, y, z);
    initRotateTransform();
    initViewLabelMap();
}

void InstancePerformance::doAiLogical() {
    InstanceMove::doAiLogical();
    checkShake();
}

void InstancePerformance::realShowView() {
    InstanceMove::realShowView();
    doShadeFollow();
}

// A cached object must not keep effects or a shadow on the field, so both are given back here.
void InstancePerformance::onSetToCache() {
    InstanceMove::onSetToCache();
    clearAllFollowEffect();
    removeShade();
}

void InstancePerformance::setLifeKind() {
    const Json kind = cfgData.find("kindType");
    // A row without a kindType counts as a land role. Kinds other than land and fly leave
    // lifeSortKind as it was.
    lifeKind = kind.isNull() ? BattleConst::role_kind_land : kind.asInt();
    const bool flies = lifeKind == BattleConst::role_kind_fly;
    if (!flies && lifeKind != BattleConst::role_kind_land) return;

    switch (lifeType) {
        case BattleConst::LIFE_PLAYER:
        case BattleConst::LIFE_BOSS:
        case BattleConst::LIFE_PVP_HERO:
            lifeSortKind = flies ? BattleConst::life_sort_hero_fly : BattleConst::life_sort_hero_land;
            break;
        case BattleConst::LIFE_SOLDIER:
        case BattleConst::LIFE_MONSTER:
        case BattleConst::LIFE_SUMMONED:
        case BattleConst::LIFE_PVP_ROLE:
            lifeSortKind = flies ? BattleConst::life_sort_role_fly : BattleConst::life_sort_role_land;
            break;
        default: break;
    }
}

void InstancePerformance::initRotateTransform() {
    rotateTransform = viewNode();
    // A model with that many children has one for each facing.
    const SceneObject* model = modelNode();
    if (!model || model->childCount() <= BattleFunc::wayNums) return;
    // Shows the first facing and hides the others, which would otherwise be drawn on top of each
    // other.
    for (int way = 0; way < BattleFunc::wayNums; ++way) model->childAt(way)->setActive(way == 0);
}

bool InstancePerformance::checkHasFilter() const {
    return (ctrlBuffBit() & BuffTrigger::getBuffBit(BuffTrigger::buff_logical_bingdong)) != 0;
}

void InstancePerformance::initViewLabelMap() {
    if (!_myView) return;
    const std::string& name = _myView->_viewName;
    // The maps are kept by view name, so views of one name share what is known about them. The
    // frame map starts empty and getActionFrame fills it as lengths are asked for.
    if (!allViewFrameMap.contains(name)) allViewFrameMap[name] = std::make_shared<FrameMap>();
    if (!allViewLabelMap.contains(name)) allViewLabelMap[name] = readLabelMap(name);
    _labelToFrameMap = allViewFrameMap[name];
    _realLabelMap = allViewLabelMap[name];
}

void InstancePerformance::playAction(std::string_view actionLabel, const ActionOptions& options) {
    // Asking again for the running action does not restart it, so callers may repeat the request
    // freely. To replay it, force is needed.
    if (actionLabel == label && !options.force) return;
    resetSysAction();
    // A new action lifts the hold of the last one; while this value is above zero, resumeAction
    // does nothing.
    _viewPasuseValue = 0;
    // Noted even when there is no view, so that the role still knows which action it is in.
    label = actionLabel;
    if (!_myView) return;

    const std::string_view viewLabel = getViewLabel(actionLabel);
    const auto start = static_cast<float>(options.start);
    _myView->play(viewLabel, options.loop, options.force, start, options.fade, options.isTrigger);
    if (_myView2) _myView2->play(viewLabel, options.loop, options.force, start, options.fade);
    // A looping action has no end to wait for, so it books no return to idle.
    if (options.resumeIdle && !options.loop) idleAfter(framesAtSpeed(getActionFrame(actionLabel), options.speedValue));
}

void InstancePerformance::idleAfter(int frames) {
    controler->setCallBack(frames, {this, &InstancePerformance::resumeIdleAction}, this);
}

std::string_view InstancePerformance::getViewLabel(std::string_view actionLabel) const {
    const std::string* own = _realLabelMap ? _realLabelMap->find(actionLabel) : nullptr;
    // The result points into the label map or at the caller's own text, so it must not outlive
    // either.
    return own ? std::string_view(*own) : actionLabel;
}

int InstancePerformance::getActionFrame(std::string_view actionLabel) {
    if (!_myView || !_labelToFrameMap) return briefFrames;
    const std::string_view viewLabel = getViewLabel(actionLabel);
    // Stored under the view's label, so two general labels that lead to the same one share a
    // length. It is the length at normal speed; callers adjust it themselves.
    if (const int* known = _labelToFrameMap->find(viewLabel)) return *known;
    const int frames = _myView->getLabelFrame(viewLabel);
    return (*_labelToFrameMap)[viewLabel] = frames;
}

void InstancePerformance::resumeIdleAction() {
    // Forced, since the label may already be the wanted one while its action has run out.
    playAction(_myState == BattleConst::state_stand ? BattleConst::LABEL_IDLE : BattleConst::LABEL_WALK,
               {.loop = true, .force = true});
}

int InstancePerformance::playSpecialSysAction(std::string_view actionName, int sysTime, int startTime, int endTime,
                                              int actionLength, float aniSpeed) {
    const int frames =
        InstanceMove::playSpecialSysAction(actionName, sysTime, startTime, endTime, actionLength, aniSpeed);
    _viewPasuseValue = 0;
    label = actionName;
    // The return to idle is timed at the current playing speed, while the caller gets the frame
    // count as the base gave it.
    idleAfter(framesAtSpeed(frames, _aniPlaySpeed));
    return frames;
}

void InstancePerformance::resumeAction() {
    // Three things can hold an action: a paused game, a skill's pause, and this role's own hold.
    // Ending one of them does not start the action again while another lasts.
    if (controler->_isGamePause || controler->isSkillPause || _viewPasuseValue > 0) return;
    if (_myView) _myView->resume();
    if (_myView2) _myView2->resume();
}

void InstancePerformance::stopAction() {
    if (_myView) _myView->stop();
    if (_myView2) _myView2->stop();
}

void InstancePerformance::checkShake() {
    if (_shakeParams.frame <= 0) return;
    CameraControler::updateShakeParams(_shakeParams);
    // The shake moves the child view and leaves pos alone, so it has no effect on where the role
    // stands.
    if (_myView) _myView->setChildViewPos(_shakeParams.x, _shakeParams.y);
}

void InstancePerformance::setShakeParams(int shakeFrame, int style, int strength, int intervel) {
    // A running shake is neither replaced nor made longer; the new request is dropped.
    if (_shakeParams.frame > 0) return LogsManager::echo("battle 还在震动中");
    _shakeParams.frame = shakeFrame;
    _shakeParams.style = style;
    _shakeParams.strength = static_cast<float>(strength);
    _shakeParams.intervel = intervel;
}

void InstancePerformance::createShade() {
    constexpr float largest = 2;
    constexpr float fadeHeight = 100000;
    // An old shadow is given back first, so calling this twice still leaves one.
    removeShade();
    const SceneObject* body = bodyNode();
    if (!body) return;

    const float width = std::min(realSize[0] / unitsPerWorldUnit, largest);
    // The shadow shrinks with height, down to half: at a pos.y of 20000 the factor is 0.8 and a
    // width of 1.5 becomes 1.2, while from 50000 upwards the factor stays at 0.5.
    const float size = std::min(width * std::max(1 - pos.y / fadeHeight, 0.5f), largest);
    const Vec3 place = body->position();
    shadowData = controler->shadowControler->AddShadowData(place.x, place.y, size);
    // The record was added at the body's place; this moves it under the view straight away.
    doShadeFollow();
}

void InstancePerformance::doShadeFollow() {
    followShade(*controler->shadowControler);
}

void InstancePerformance::followShade(BattleShadowControler& shadows) const {
    const SceneObject* view = shadowData ? viewNode() : nullptr;
    if (!view) return;
    // For the next frame's walk, which asks for the view's entry and place as it asks for the quad's slot.
    shadowData->aheadObject = view->objectId();
    shadowData->aheadPlace = view->localPositionAddress();
    shadows.UpdateShadowPos(shadowData, view->localPosition().x, view->localPosition().y);
}

// Warms the cache for the shadow walk in three rounds. Round 0 asks for this object's pointers,
// round 1 for what they point to, and round 2 for what the shadow record leads to. A later round
// reads what an earlier one asked for, so they should run in order with other roles' rounds in
// between. A round left out costs time but does not change the result.
void InstancePerformance::fetchShadeLink(int link, const BattleShadowControler& shadows) const {
    switch (link) {
        case 0:
            prefetch(&_myView, sizeof(_myView));
            prefetch(&shadowData, sizeof(shadowData));
            break;
        case 1:
            if (!shadowData) return;
            if (_myView) prefetch(&_myView->__cobject, sizeof(_myView->__cobject));
            shadowData->prefetchPlace();
            break;
        default:
            if (!shadowData) return;
            shadowData->prefetchAhead();
            shadows.PrefetchQuad(*shadowData);
    }
}

void InstancePerformance::removeShade() {
    // The member is empty before the record goes back, so a later follow or remove finds nothing
    // to work on.
    if (shadowData) controler->shadowControler->RemoveShadow(std::exchange(shadowData, nullptr));
}

SceneObject* InstancePerformance::bodyNode() const {
    return bindPhysics ? bindPhysics->bodyObject() : nullptr;
}

void InstancePerformance::updatePhysicsPos() {
    constexpr int refreshFrames = 30;
    SceneObject* body = bodyNode();
    if (!body) return;
    followBody(*body);
    // The battle moves every living enemy's shadow just before it draws them, so only the others' follow here.
    if (camp != BattleConst::camp_enemy) doShadeFollow();
    // Depth and facing are refreshed on every thirtieth count, as they may lag a little; the
    // position may not.
    if (updateCount % refreshFrames != 0) return;
    refreshDepth(*body);
    const InstanceHero* car = controler->mainHero;
    // An enemy to the right of the car is mirrored and one to its left, or level with it, is not.
    if (camp == BattleConst::camp_enemy && car) setViewWay(pos.x > car->pos.x ? -1 : 1);
}

// Brings position and depth up to date at once, without waiting for the thirtieth count. fallOver
// uses it so that the body falls where the physics last had it.
void InstancePerformance::justUpdatePhysicsPos() {
    SceneObject* body = bodyNode();
    if (!body) return;
    followBody(*body);
    refreshDepth(*body);
}

void InstancePerformance::followBody(const SceneObject& body) {
    // The physics run on the ground plane, so the body's y is the role's z. The height in pos.y is
    // not touched.
    pos.x = body.localPosition().x * unitsPerWorldUnit;
    pos.z = body.localPosition().y * unitsPerWorldUnit;
}

void InstancePerformance::refreshDepth(SceneObject& body) const {
    // Replaces the depth alone; x and y are written back as the physics left them.
    body.setLocalPosition({Vec2(body.localPosition()), getDepthValue()});
}

float InstancePerformance::getFaceHeroAng() const {
    // Without a hero the angle is 0, so a dash or a death show then works along the positive x
    // axis.
    return controler->mainHero ? angleTo(*controler->mainHero) : 0;
}

void InstancePerformance::faceToTargetPos(float x, float y, float z, bool isInit) {
    // The rotation looks at the ground plane alone, while the turn of the view below also takes
    // the height into account.
    setRotationRad(std::atan2(z - pos.z, x - pos.x));
    lookAtTargetWay(x - pos.x, y - pos.y, z - pos.z, turnFrames, isInit);
}

void InstancePerformance::adjustToTargetZpos() {
    const float left = targetZPos - pos.z;
    // Steps one unit a frame towards the target: 5 left gives 1, and -3 gives -1. Within 2 units
    // the speed is left as it is, which keeps the role from swinging about the line.
    if (std::abs(left) > 2) speed.z = left > 0 ? 1 : -1;
}

void InstancePerformance::hitedflash(int frame, int colorStyle) {
    // One flash has to end before the next may start. A flash of 8 frames at count 100 refuses
    // hits up to 107 and lets one at 108 through, so fast hits do not keep restarting the tint.
    if (controler->updateCount < _flashFrame) return;
    _flashFrame = controler->updateCount + frame;
    ShaderTools::setOneObjColorTween(modelNode(), frame, ShaderTools::TWEEN_SHADER_TRANSFROM,
                                     ShaderTools::TWEEN_TYPE_LOOP, ShaderTools::transfrom_default,
                                     colorStyle == 2 ? ShaderConst::transform_red1 : ShaderConst::transform_white2,
                                     ShaderConst::flashDelay, true);
}

void InstancePerformance::onHitedBack(const InstanceBasic* attacker, float impulse) {
    if (!attacker || !bodyNode()) return;
    // An attacker on the very same spot gives no direction and so no push.
    const Vec2 away = normalizedOrZero(Vec2(pos.x - attacker->pos.x, pos.z - attacker->pos.z));
    // The impulse grows with the root of the mass and not with the mass itself: a role of mass 4
    // gets twice the impulse of one of mass 1, and so half its change of speed. The check for a
    // body above also covers bindPhysics.
    bindPhysics->body->addImpulse(sqrtMass * impulse * away);
}

void InstancePerformance::insterOneBuff(std::shared_ptr<BattleBuffData> buff) {
    // A buff that came from a skill counts as cast by that skill's owner; any other falls back to
    // the owner noted in the buff itself.
    InstanceLogical* caster = buff->skillAction ? buff->skillAction->skill->owner : buff->onwer;
    createGroupEffect(buff->buffEffectParams, caster, asRole(), BattleConst::EffectType_Buff);
    if (const Json sound = buff->cfgData.find("sound"); !sound.isNull()) playSound(sound.asString());
}

void InstancePerformance::clearOneBuff(std::shared_ptr<BattleBuffData> buff, int /*removeChance*/) {
    // The effects are found by the same rows that insterOneBuff created them from, so the rows
    // must not change while the buff is on.
    clearEffByParams(buff->buffEffectParams);
}

void InstancePerformance::createGroupEffect(const EffectRows& effectParams, InstanceLogical* owner,
                                            InstanceLogical* target, int effectType, int tempDelay, float lastTimeAdd,
                                            float tempScale, float tempAngle) {
    constexpr int mostCopies = 1000;
    for (const StrArr1& row : effectParams) {
        if (row.empty()) continue;
        const int delayMs = delayOf(row);
        const Json params = BattleFunc::instance().getEffectParam(row[0]);
        // A count of 0 or less still makes one effect, and a wild table value cannot flood the
        // battle.
        const int copies = std::clamp(params.find("nums").asInt(), 1, mostCopies);
        for (int copy = 0; copy < copies; ++copy) {
            const auto wanted = BattleEffectData::getOneBattleEffctDataByJsonData(effectType, params, owner, target);
            // A playFrame of -1 is a mark and not a length, so it must not be scaled. A length of
            // 30 with a lastTimeAdd of 1.5 becomes 45.
            if (wanted->playFrame != -1) {
                wanted->playFrame = roundToInt(static_cast<float>(wanted->playFrame) * lastTimeAdd);
            }
            // A delay in the row replaces the effect's own; with none, or 0, the effect's own is
            // kept.
            if (delayMs != 0) wanted->delayFrame = toFrames(delayMs);
            wanted->selfRotate = tempAngle;
            wanted->effectScale *= tempScale;
            // Copies follow one another: with a delay of 5, a tempDelay of 2 and a selfDelayFrame
            // of 3, they appear after 7, 10 and 13 frames.
            controler->setCallBack(wanted->delayFrame + tempDelay + copy * wanted->selfDelayFrame,
                                   {this, &InstancePerformance::delayCreateEffect2ByEffectData}, this, wanted);
        }
    }
}

void InstancePerformance::createHitEffect(const SkillActionData& skillAction, int tempDelay) {
    createGroupEffect(skillAction.effectJsonParam, skillAction.owner, asRole(), BattleConst::EffectType_BeHit,
                      tempDelay);
}

void InstancePerformance::showSkillEffect(const BattleSkillData& skill) {
    if (controler->isQucikBattle()) return;
    for (const StrArr1& row : skill.specialEffectParam) {
        if (row.empty()) continue;
        const auto wanted = BattleEffectData::getOneBattleEffctData(BattleConst::EffectType_ReleaseSkill,
                                                                    BattleFunc::instance().getEffectParam(row[0]),
                                                                    skill.owner, elementOr(skill.tempChooseArr, 0));
        // Unlike in createGroupEffect, a delay of 0 written in the row counts here and replaces
        // the effect's own.
        if (row.size() > 1) wanted->delayFrame = toFrames(delayOf(row));
        controler->setCallBack(wanted->delayFrame, {this, &InstancePerformance::delayeCreateSkillEffect}, this, wanted);
    }
}

void InstancePerformance::delayeCreateSkillEffect(const Value& effectData) {
    constexpr float inFrontOfAll = -200;
    const auto wanted = effectData.asShared<BattleEffectData>();
    if (!wanted) return;
    if (wanted->posType == BattleConst::Effect_PosType_ScrCenter) {
        wanted->bonePosType = BattleEffectData::noBone;
        // Taking off the role's place turns an offset from the role into one from the origin: for
        // a role at 300, an offset of 20 becomes -280, and 300 - 280 is 20 again.
        wanted->exOffsetX -= pos.x;
        wanted->exOffsetY -= pos.z;
    }
    createEffect2ByEffectData(wanted, false, inFrontOfAll, wanted->aniSpeed, false);
}

void InstancePerformance::delayCreateEffect2ByEffectData(const Value& effectData) {
    const auto wanted = effectData.asShared<BattleEffectData>();
    if (!wanted) return;
    // An effect of a buff has to last until clearOneBuff ends it, whatever its own settings say.
    if (wanted->effectType == BattleConst::EffectType_Buff) wanted->isLoop = true;
    createEffect2ByEffectData(wanted, wanted->isLoop, wanted->zorder_offset, wanted->aniSpeed,
                              wanted->effectType == BattleConst::EffectType_Bullet);
}

InstanceEffect* InstancePerformance::createEffect2ByEffectData(std::shared_ptr<BattleEffectData> effectData,
                                                               bool isLoop, float zorder, float aniSpeed,
                                                               bool canMove) {
    // Read before the call below, which moves effectData away and leaves it empty.
    const bool isOfBuff = effectData->effectType == BattleConst::EffectType_Buff;
    InstanceEffect* effect =
        InstanceMove::createEffect2ByEffectData(std::move(effectData), isLoop, zorder, aniSpeed, canMove);
    // Being on the follow list is what lets clearOneBuff find the effect by name later.
    if (isOfBuff) addOneFollowEffect(effect);
    return effect;
}

void InstancePerformance::playSound(const Value& name) {
    if (name.isText()) controler->playSound(name.asText(), -1);
}

void InstancePerformance::createSoundByParams(const Json& rows) {
    for (const Json row : rows) {
        // Columns 1 and 3 are milliseconds and are turned into frames, while column 2 goes over as
        // it is. The call takes column 3 before column 2.
        controler->setLastCallBack(toFrames(row[1].asInt()), toFrames(row[3].asInt()), row[2].asInt(),
                                   {this, &InstancePerformance::playSound}, this, row[0].asString());
    }
}

void InstancePerformance::lastPlaySound(const Value& soundParams) {
    controler->playSoundByParams(soundParams);
}

void InstancePerformance::startDoDiedPerformance() {
    if (!checkIsUsing()) return LogsManager::warn("对象死亡了还在执行死亡效果", ToString());
    initStand();
    if (!_myView) return;
    // The player's units keep their view and shadow until they are removed; the shows below are
    // for the others.
    if (camp == BattleConst::camp_player) return removeAfter(friendlyDeathFrames);

    // Measured while the view is still as it was, since chooseDeathShow may hide it.
    const int deadFrames = getActionFrame(BattleConst::LABEL_DEAD);
    controler->tweenControler->clearOneTween(this);
    removeShade();

    const DeathShow show = chooseDeathShow(deadFrames);
    const float awayFromCar = getFaceHeroAng() + BattleFunc::pi;
    // Too short to play: the body waits 10 frames, fades over the next 10 and is removed after 20.
    if (show.length <= briefFrames) {
        ShaderTools::setObjAlphaTween(modelNode(), fadeFrames, 1, 0, false, briefFrames);
        removeAfter(briefFrames + fadeFrames);
    } else {
        // Models of sprite frames have been hidden by chooseDeathShow, so there is nothing left to
        // tip over.
        if (!hasSpriteFrames()) fallOver(awayFromCar);
        removeAfter(deadFrames + briefFrames);
    }
    // Whether a death is shown is kept apart from its length: a shown death of 8 frames fades like
    // an unshown one, but still bleeds.
    if (show.shown) bleed(awayFromCar);
    controler->playSound(diedSkillType == BattleConst::skill_kind_hit ? SoundConst::died_hit : SoundConst::died_normal,
                         -1);
}

bool InstancePerformance::hasSpriteFrames() const {
    return _myView && _myView->_aniMode == BattleRoleView::aniMode_spriteframe;
}

// A model that does not use sprite frames plays its own dead action if views are not being hidden.
// For one that does, the performance controller takes the show over and gives its length; without
// a length above 0 the death counts as unshown and ends in the short fade.
InstancePerformance::DeathShow InstancePerformance::chooseDeathShow(int deadFrames) {
    constexpr DeathShow unshown{false, briefFrames};
    if (!hasSpriteFrames()) return controler->hideViewLevel <= 0 ? DeathShow{true, deadFrames} : unshown;
    if (controler->hideViewLevel != BattleConst::hide_view_level_none) return unshown;

    const int length = controler->performanceControler->onMonsterDied(*asRole());
    if (length <= 0 || !_myView) return unshown;
    // The controller's show takes the place of this view, so both must not be seen at once.
    _myView->setActive(false);
    return {true, length};
}

void InstancePerformance::fallOver(float face) {
    // A flash still running would go on tinting the body as it falls.
    ShaderTools::clearObjColorTween(modelNode(), true);
    justUpdatePhysicsPos();
    playAction(BattleConst::LABEL_DEAD, {.force = true});
    setRotationRad(face);
    // Undoes the mirroring that updatePhysicsPos may have set for an enemy, so that the fall goes
    // the way just given.
    setViewWay(1);
}

void InstancePerformance::bleed(float face) {
    constexpr int bloodFrames = 120;
    const bool isLarge = realSize[0] >= unitsPerWorldUnit;
    // Anything but a monster takes 0. Among monsters, those at least one world unit wide take 1
    // and smaller ones 2.
    const int aniIndex = lifeType != BattleConst::LIFE_MONSTER ? 0 : isLarge ? 1 : 2;
    const auto splash = [&](std::string_view name, float depth) {
        InstanceEffect* blood = createEfect({.effectName = name,
                                             .boneKind = BattleConst::bone_root,
                                             .ofz = depth,
                                             .frame = bloodFrames,
                                             .aniIndex = aniIndex,
                                             .canMove = true});
        if (blood) blood->setRotationRad(face);
    };
    // Two splashes with different depths, one in front of the body and one behind it.
    splash(ResourceConst::EFFECT_MONSTER_DIE, BattleConst::zorder_fronteffect_add);
    splash(ResourceConst::EFFECT_MONSTER_DIE2, BattleConst::zorder_bgeffect_add);
}

void InstancePerformance::removeAfter(int frames) {
    _leftDiedFrame = frames;
    // Booked under this exact method, because callOffDeathShow finds it by that to cancel it.
    controler->setCallBack(frames, {this, &InstancePerformance::doEndDiedLogical}, this);
}

void InstancePerformance::callOffDeathShow() {
    // A result below zero means that no removal was pending, so there is no death show to undo. A
    // pending one is cancelled here for the player's units as well; their death changed nothing in
    // the look, so they can stop there.
    const bool wasShowing = controler->clearCallBack(this, {this, &InstancePerformance::doEndDiedLogical}) >= 0;
    if (!wasShowing || !_myView || camp == BattleConst::camp_player) return;
    // Undoes one by one what the shows may have done: the fade or tint, the hidden view, the fall
    // and the missing shadow.
    ShaderTools::resetImageColor(modelNode());
    _myView->setActive(true);
    setRotationRad(0);
    createShade();
}

void InstancePerformance::doEndDiedLogical() {
    diedState = BattleConst::DIED_STATE_OVER;
    if (hpBar) hpBar->delayHide();
    // Comes last, as the role goes back to the object controller here and should not be touched
    // afterwards.
    controler->objControler->destoryRole(asRole());
}

}  // namespace cb
