/*
 * Runs an area that a skill places in the battle: it shows its effect, strikes at intervals and
 * goes back to the pool when it ends. setData binds a pooled area to a skill action, and
 * doAoeAction then fixes its point and schedules the ticks and the end. Each tick moves the area,
 * applies its expand rows, picks targets and runs the bound actions on them. Since this work can
 * end the area or the battle midway, _isEnded stops further steps, while _isBusy holds back the
 * return to the pool until the outermost call is done.
 */
#include "battle/skills/BattleAoeData.h"

#include "battle/core/BattleDebugTool.h"
#include "battle/core/BattleFunc.h"
#include "battle/core/BattleLogicalControler.h"
#include "battle/core/BattleLogsManager.h"
#include "battle/core/BattleObjControler.h"
#include "battle/presentation/BattleRoleView.h"
#include "battle/skills/AttributeExtendData.h"
#include "battle/skills/BattleSkillData.h"
#include "battle/skills/BtChooseTartgetCfg.h"
#include "battle/skills/ChooseTrigger.h"
#include "battle/skills/SkillActionData.h"
#include "battle/skills/SkillActionTrigger.h"
#include "battle/skills/SkillExpandTrigger.h"
#include "battle/units/motion/InstancePhysics.h"
#include "battle/units/roles/InstanceEmpty.h"
#include "battle/world/drops/BattlePropControler.h"
#include "battle/world/drops/InstanceBox.h"
#include "engine/scene/SceneObject.h"
#include "view/wrappers/ViewTools.h"

namespace cb {

namespace {

constexpr float ratioOne = BattleConst::ratioOne;
constexpr std::string_view table = "AoeEffect";

// Follow modes
constexpr int shownOnOwner = 1;
constexpr int shownOnTarget = 2;
constexpr int shownAsSaw = 3;
// An offsetOrBone from 1 to this number is read as a bone; 0, negative and larger values are plain
// offsets.
constexpr int lastBoneKind = 14;

bool isCarnival(const InstanceLogical& unit) {
    return unit.controler->gameMode == BattleConst::battle_game_mode_carnival;
}

std::span<const int> rangeRowOf(const BtChooseTartgetCfg& rule) {
    // A rule without range rows gives an empty row, as front() may not be called on an empty list.
    return rule.rangeParams.empty() ? std::span<const int>() : rule.rangeParams.front();
}

/// Where the saw or bone that an area follows is, from the unit's root, in world units. Nothing for a plain offset.
std::optional<Vec3> mountOffset(const BattleAoeData::Follow& follow, const InstanceLogical& unit, int sawSlot) {
    BattleRoleView* view = unit.myView();
    if (follow.mode == shownAsSaw) {
        const SceneObject* saw = view ? view->GetJuChiNode(sawSlot) : nullptr;
        // A missing saw or view gives a zero offset, not an empty result, so the area sits on the
        // unit's root and the caller does not take the saw's numbers for a plain offset.
        return saw ? saw->position() - view->worldPosition() : Vec3();
    }
    if (follow.offsetOrBone < 1 || follow.offsetOrBone > lastBoneKind) return std::nullopt;
    return view ? view->getBonePos(TableUtils::getIntToString(follow.offsetOrBone), follow.offsetOrBoneIndex) : Vec3();
}

}  // namespace

// Reads what stays the same for each use of this area; setData fills in the rest. Members are
// initialised in the order of their declaration, so cfgData must be declared before those that
// read it.
BattleAoeData::BattleAoeData(std::string_view id)
    : aoeId(id),
      cfgData(BattleFunc::instance().getCfgDatas(table, id)),
      delayFrame(BattleFunc::turnMinisecondToframe(cfgData.find("delayTime").asFloat())),
      intervalFrame(BattleFunc::turnMinisecondToframe(cfgData.find("interval").asFloat())),
      effectiveTimes(cfgData.find("effectiveTimes").asInt()),
      effectJsonParam(textRowsOf(cfgData, "effectParams")),
      expandArr(textRowsOf(cfgData, "expand")) {
    readFollow();
    // Without a target rule the area strikes the targets that its skill has already chosen.
    if (const Json target = cfgData.find("target"); !target.isNull()) {
        chooseTartgetCfg = BattleFunc::instance().getBtTargetCfg(target.asString());
    }
}

void BattleAoeData::readFollow() {
    const RowReader row(TableUtils::getCacheIntArr1(cfgData.find("follow")), table, aoeId);
    // A blank row is an ordinary case: the area then stays where it was placed.
    if (row.size() == 0 || !row.has(5)) return;
    followInfo = Follow{row[0], row[1], row[2], row[3] != 0};
    angOffset = row[4] * BattleFunc::angletoRad;
}

void BattleAoeData::setData(SkillActionData& effect) {
    _isEnded = _isPooled = false;
    useSpecialLists.clear();
    expandAttract.reset();
    owner = effect.owner;
    skill = effect.skill;

    existFrame = BattleFunc::turnMinisecondToframe(cfgData.find("existTime").asFloat());
    // Set anew for each use, because runExpandRows widens it from tick to tick. An attribute of
    // 3000 gives 1.3.
    rangeAddValue = 1 + owner->attrData->getOneAttr(BattleConst::attr_bulletradio) / ratioOne;
    if (existFrame != -1) {
        dotadd = 1 + owner->attrData->getOneAttr(BattleConst::attr_dotadd) / ratioOne;
        // A dotadd attribute of 2000 stretches 50 frames to 60. The value -1 is kept out of the
        // scaling, and start() schedules no end for it.
        existFrame = roundToInt(dotadd * existFrame);
    }
    dmgCount = cfgData.find("dmgCount").asInt();
    // The line is built only for a role under debug: an area made in a quiet frame builds no text.
    if (BattleDebugTool::checkIsDebugRole(owner)) {
        BattleLogsManager::debugRoleEcho(owner, owner->dataId + " 生成aoe:" + aoeId);
    }

    SkillActionData::bindGroup(cfgData.find("skillEffect"), *owner, *skill, skillActionArr);
    // The actions are bound to the area here, after bindGroup has filled the list for this skill.
    for (const auto& action : skillActionArr) action->bindAoeData = this;
}

void BattleAoeData::doAoeAction(InstanceLogical* target, const PointExpand* point) {
    // An explicit point wins over the target's position, and that over the owner's.
    initTargtPos = point ? *point : (target ? target : owner)->pos;
    targetInstance = target;
    whileBusy(&BattleAoeData::start);
}

void BattleAoeData::start() {
    BattleLogicalControler& controler = *owner->controler;
    const BattleTicket battle = controler.ticket();
    // Asked again after each step, since a step may end the area or the battle; going on would
    // schedule calls for an area that has already cleared its own.
    const auto goesOn = [&] { return !_isEnded && !battle.ended(); };

    showEffect();
    if (!goesOn()) return;
    // The id is kept so that isTickDue can tell the tick from the area's other calls.
    _tickCallId =
        controler.setLastCallBack(delayFrame, intervalFrame, effectiveTimes, {this, &BattleAoeData::checkAoe}, this);
    if (!goesOn()) return;
    if (existFrame > 0) controler.setCallBack(existFrame, {this, &BattleAoeData::onAoeEnd}, this);
    if (targetInstance) SkillExpandTrigger::onCheckExpand(*targetInstance, *skill, expandArr);
    if (goesOn()) startAttraction();
}

void BattleAoeData::showEffect() {
    if (followInfo && followInfo->mode == shownAsSaw && isCarnival(*owner)) return hangSaw();

    InstanceLogical* placeholder = owner->controler->emptyInstance1;
    // The placeholder is shared through the controller, so it is moved to this area's point just
    // before the effect is made on it.
    if (!followInfo) placeholder->setPos(initTargtPos.x, initTargtPos.y, initTargtPos.z);
    // No carrier means no effect: follow mode 0 has none, and mode 2 has none without a target.
    if (InstanceLogical* carrier = getTargetRole()) {
        carrier->createGroupEffect(effectJsonParam, placeholder, placeholder,
                                   followInfo ? BattleConst::EffectType_Buff : BattleConst::EffectType_Bullet, 0,
                                   dotadd, rangeAddValue, angOffset * BattleFunc::radtoAngle);
    }
}

void BattleAoeData::hangSaw() {
    BattleRoleView* view = targetInstance ? targetInstance->myView() : nullptr;
    const Handle<SceneObject> mount = view ? view->AddJuChi(skill.get()) : nullptr;
    if (!mount) return;
    if (SceneObject* saw = ViewTools::create3DObject("bullet_juchi", BattleConst::model_effect)) {
        saw->setParent(mount.get());
    }
}

void BattleAoeData::startAttraction() {
    for (const StrArr1& cells : expandArr) {
        const RowReader row(cells, table, aoeId);
        if (SkillExpandTrigger::keyOf(cells) != SkillExpandTrigger::EXPAND_AOE_ATTRACT || !row.has(4)) continue;
        expandAttract = Attraction{row.number(1), row.number(2), row.number(3)};
        // Registered with this area as its owner, so the clearCallBack in end() drops it along
        // with the ticks.
        owner->controler->setLastCallBack(1, expandAttract->intervalFrames, -1, {this, &BattleAoeData::checkAttract},
                                          this);
    }
}

InstanceLogical* BattleAoeData::getTargetRole() const {
    if (!followInfo) return owner->controler->emptyInstance1;
    if (followInfo->mode == shownOnOwner || followInfo->mode == shownAsSaw) return owner;
    return followInfo->mode == shownOnTarget ? targetInstance : nullptr;
}

void BattleAoeData::checkFollowOwner() {
    if (!followInfo) return;
    const InstanceLogical* followed = followInfo->mode != 0 ? targetInstance : owner;
    // When the followed unit has died or is no longer in use, the area stays at its last point.
    if (!followed || followed->hp() <= 0 || !followed->checkIsUsing()) return;

    Vec2 from(followed->pos.x, followed->pos.z);
    Vec2 offset(followInfo->offsetOrBone, followInfo->offsetOrBoneIndex);
    if (const std::optional<Vec3> mount = mountOffset(*followInfo, *followed, skill->juchiIndex)) {
        // The mount is measured in world units, while positions here are in battle units.
        offset = Vec2(*mount) * unitsPerWorldUnit;
    } else if (followInfo->turns) {
        // The first offset is now a distance from the owner, in the direction the followed unit
        // faces plus angOffset: 100 at angle 0 lies 100 along x. The second offset is not used.
        const float angle = followed->rotationRad + angOffset;
        from = {owner->pos.x, owner->pos.z};
        offset = Vec2(BattleFunc::GetMathCos(angle), BattleFunc::GetMathSin(angle)) * offset.x;
    }
    initTargtPos.x = from.x + offset.x;
    initTargtPos.z = from.y + offset.y;
}

void BattleAoeData::checkAoe() {
    if (!_isEnded) whileBusy(&BattleAoeData::tick);
}

void BattleAoeData::tick() {
    const BattleTicket battle = owner->controler->ticket();
    // Moving and widening come before the choice of targets, so this tick already strikes at the
    // new place and reach.
    checkFollowOwner();
    runExpandRows();

    ScratchList<InstanceLogical*> targets;
    if (chooseTartgetCfg) {
        ChooseTrigger::getAoeTargetRole(*this, *owner, targetInstance, targets);
    } else {
        // A copy, so changes to the skill's own list during the actions do not disturb this tick.
        targets.assign(skill->tempChooseArr.begin(), skill->tempChooseArr.end());
    }
    for (const auto& effect : skillActionArr) {
        // The actions share one list, so whatever one of them takes out is gone for the next. An
        // action may also end the battle.
        if (targets.empty() || battle.ended()) break;
        SkillActionTrigger::checkSkillAction(*owner, *effect, &targets);
        // Counts hits for each action: 3 targets under 2 actions spend 6.
        if (!battle.ended() && isCarnival(*owner)) spendCarnivalHits(static_cast<int>(targets.size()));
    }
    if (const BtChooseTartgetCfg* rule = chooseTartgetCfg.get(); rule && !battle.ended()) {
        ChooseTrigger::checkHitBullet(*owner, initTargtPos, rule->hitLevel, rule->targetRange, rangeRowOf(*rule), 0,
                                      rangeAddValue);
    }
}

void BattleAoeData::runExpandRows() {
    for (const StrArr1& cells : expandArr) {
        const int key = SkillExpandTrigger::keyOf(cells);
        if (key == SkillExpandTrigger::EXPAND_AOE_DIFFUSE) {
            // Adds up with each tick: a value of 1000 takes a reach factor of 1 to 1.5 after five
            // ticks.
            rangeAddValue += RowReader(cells, table, aoeId).number(1) / ratioOne;
        } else if (key == SkillExpandTrigger::EXPAND_AOE_ITEM && owner->camp == BattleConst::camp_player) {
            triggerBoxes();
        }
    }
}

void BattleAoeData::triggerBoxes() {
    if (!chooseTartgetCfg) return;
    BattleLogicalControler& controler = *owner->controler;
    const std::span<const int> row = rangeRowOf(*chooseTartgetCfg);

    ScratchList<InstanceBox*> boxes;
    // Only rectangles and circles reach boxes; with another range the list stays empty.
    if (chooseTartgetCfg->targetRange == ChooseTrigger::RANGE_RECT) {
        const RectRange reach = RectRange::reachOf(row, rangeAddValue, owner->cfgScale, owner->rotationRad);
        ChooseTrigger::chooseInstanceByRect(initTargtPos, reach, controler._boxItemArr, boxes);
    } else if (chooseTartgetCfg->targetRange == ChooseTrigger::RANGE_CIRCLE) {
        const CircleRange reach{rangeAddValue * elementOr(row, 0)};
        ChooseTrigger::chooseInstanceByCircle(initTargtPos, reach, controler._boxItemArr, boxes);
    }
    // One box may set off the next before its turn has come.
    walkBackward(boxes, [&](InstanceBox* box) {
        if (box->GetItemType() == BattleConst::battle_drop_type_skillTrigger && contains(controler._boxItemArr, box)) {
            controler.propControler->BoxGiveOutSkill(box);
        }
    });
}

void BattleAoeData::spendCarnivalHits(int hits) {
    // With 5 hits left, 3 targets leave 2, and the next 3 use the skill up. The whole skill then
    // leaves the owner, not just this area.
    dmgCount -= hits;
    if (dmgCount > 0) return;
    if (BattleRoleView* view = owner->myView()) view->RemoveJuchi(skill.get());
    skill->clearSkill();
    eraseFirst(owner->normalSkills, skill);
}

void BattleAoeData::checkAttract() {
    if (_isEnded || !expandAttract || !owner->toCampArr) return;
    for (InstanceLogical* enemy : *owner->toCampArr) {
        const Vec2 toCentre(initTargtPos.x - enemy->pos.x, initTargtPos.z - enemy->pos.z);
        if (glm::length(toCentre) > expandAttract->radius) continue;
        // Skips enemies that cannot be pushed; a mass of 0 would also divide by zero below.
        if (!enemy->checkCanMove() || !enemy->bindPhysics || enemy->mass == 0) continue;
        // An enemy exactly at the centre has no direction and gets no push. Otherwise a strength
        // of 5000, a speed of 4 and a mass of 2 make an impulse of 1.
        const Vec2 walk = normalizedOrZero(toCentre) * enemy->cachePhysicsSpeed;
        enemy->bindPhysics->addImpulse(expandAttract->strength / ratioOne * walk / enemy->mass);
    }
}

void BattleAoeData::onAoeEnd() {
    if (_isEnded) return;
    const auto self = shared(this);
    // The end is called before a tick of the same frame, and must not cost the area that last tick.
    const bool owesTick = isTickDue();
    end();
    // Calls tick directly, because checkAoe refuses an area that has ended.
    if (owesTick) whileBusy(&BattleAoeData::tick);
    poolWhenIdle();
}

bool BattleAoeData::isTickDue() const {
    const DelayedCalls::Calls* calls = owner->controler->getObjCallFuncList(this);
    return calls && std::ranges::any_of(*calls, [&](const BattleDelayCallFunc* call) {
               // The end and the attraction are registered for the same object, so the id is
               // needed to find the tick.
               return call->id == _tickCallId && call->frame <= 1 && call->times >= 0;
           });
}

// Unlike onAoeEnd, this ends the area without making up for a tick that is due.
void BattleAoeData::onSetToCache() {
    const auto self = shared(this);
    if (!_isEnded) end();
    poolWhenIdle();
}

void BattleAoeData::end() {
    // Raised first, so that a call coming back to the area during the clean-up finds it ended.
    _isEnded = true;
    // Must come before targetInstance is dropped, as getTargetRole may return it.
    if (InstanceLogical* carrier = followInfo ? getTargetRole() : nullptr) carrier->clearEffByParams(effectJsonParam);
    targetInstance = nullptr;
    owner->controler->clearCallBack(this);
    // May release the skill's hold on this area, which is why the callers keep a shared pointer of
    // their own.
    eraseFirst(skill->aoeArr, shared(this));
}

void BattleAoeData::whileBusy(void (BattleAoeData::*work)()) {
    const auto self = shared(this);
    // Calls can nest, so the former state is restored, and only the outermost call lets the area
    // go to the pool.
    const bool wasBusy = std::exchange(_isBusy, true);
    (this->*work)();
    _isBusy = wasBusy;
    poolWhenIdle();
}

void BattleAoeData::poolWhenIdle() {
    if (!_isEnded || _isBusy || _isPooled) return;
    // Set before the hand-over, so the area is returned only once for each use; setData lowers it
    // again.
    _isPooled = true;
    owner->controler->objControler->removeOneAoe(*this);
}

}  // namespace cb
