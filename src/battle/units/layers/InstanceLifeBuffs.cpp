/*
 * Holds a role's buffs from arrival to removal. A new buff is filed under its logic type, its
 * control bit is set, and its ticks and expiry are handed to the controler as delayed calls on
 * this role. Expiry, mass clearing and direct removal all end in the two-argument clearOneBuff,
 * which cancels those calls before it unfiles the buff. Effects and event handlers run in between
 * and may remove buffs or end the battle, so state is checked again after them.
 */
#include "battle/core/BattleLogicalControler.h"
#include "battle/core/BattleLogsManager.h"
#include "battle/presentation/RoleBuffBar.h"
#include "battle/skills/BattleBuffData.h"
#include "battle/skills/BattleSkillData.h"
#include "battle/skills/BuffTrigger.h"
#include "battle/skills/ConditionTrigger.h"
#include "battle/skills/SkillActionData.h"
#include "battle/units/layers/InstanceLogical.h"
#include "framework/services/PoolTools.h"

namespace cb {

namespace {

/// The first match, by type and then by age.
template <class Matches>
std::shared_ptr<BattleBuffData> findBuff(const InstanceLife::BuffMap& buffs, Matches matches) {
    for (const auto& [type, ofType] : buffs) {
        for (const auto& buff : ofType) {
            if (matches(*buff)) return buff;
        }
    }
    return nullptr;
}

// Removes one entry at most, searching from the back, so a buff filed twice keeps its older entry:
// erasing A from [A, B, A] leaves [A, B]. The base of a reverse iterator points one element
// further on, hence the std::next before it.
bool eraseNewest(InstanceLife::Buffs& buffs, const std::shared_ptr<BattleBuffData>& buff) {
    const auto found = std::find(buffs.rbegin(), buffs.rend(), buff);
    if (found == buffs.rend()) return false;
    buffs.erase(std::next(found).base());
    return true;
}

}  // namespace

// The ticket is taken before anything runs, because the first tick may end the battle; nothing of
// the role is touched after that.
void InstanceLife::insterOneBuff(std::shared_ptr<BattleBuffData> buff) {
    const BattleTicket battle = controler->ticket();
    buff->isRemoved = false;
    setCtrlBuffBit(ctrlBuffBit() | buff->buffBit);
    Buffs& ofType = buffInfo()[buff->logicType];
    // Zero capacity marks a list that has never held anything. One that has merely been emptied
    // keeps its storage and is not replaced.
    if (ofType.capacity() == 0) ofType = PoolTools::getOrCreateOneList<std::shared_ptr<BattleBuffData>>();
    ofType.push_back(buff);
    InstanceFindWay::insterOneBuff(buff);
    if (buffBar) buffBar->onBuffChange(buff.get());

    // A buff with a single tick takes effect at once, inside this call. Other tick counts are left
    // to the controler, spaced by the buff's interval.
    if (buff->leftTimes == 1) {
        delayCheckBuff(buff);
    } else {
        controler->setLastCallBack(0, buff->interval, buff->leftTimes, buffTick(), this, buff);
    }
    if (battle.ended()) return;
    // A buff that its first tick has ended must leave no expiry behind to end it a second time.
    if (!buff->isRemoved) scheduleExpiry(buff, 0);
    const Value skill = buff->skillAction ? Value(buff->skillAction->skill) : Value();
    ConditionTrigger::onOpportunityByInstance(ConditionTrigger::opportunity_getbuff, *asRole(),
                                              {UnitList(), skill, buff});
}

CommonCallBack1 InstanceLife::buffTick() {
    return {this, &InstanceLife::delayCheckBuff};
}

// The cast picks the overload that takes a Value. Scheduling and cancelling must both use this
// same object and method, or the cancel would not match the pending call.
CommonCallBack1 InstanceLife::buffExpiry() {
    return {this, static_cast<void (InstanceLife::*)(const Value&)>(&InstanceLife::clearOneBuff)};
}

// A buff whose leftFrame is 0 or less gets no expiry and stays until something else removes it.
void InstanceLife::scheduleExpiry(const std::shared_ptr<BattleBuffData>& buff, int addFrame) {
    if (buff->leftFrame <= 0) return;
    buff->delayCallId = controler->setCallBack(addFrame + buff->leftFrame, buffExpiry(), this, buff);
}

// The buff's owner is the source of the effect and this role its target; without an owner the tick
// does nothing. The local shared pointer keeps the buff alive even if its own effect removes it.
void InstanceLife::delayCheckBuff(const Value& buff) {
    const auto ticking = buff.asShared<BattleBuffData>();
    if (!ticking || !ticking->onwer) return;
    if (const auto effect = ticking->skillAction) {
        BuffTrigger::runOneBuffEffect(*ticking->onwer, *asRole(), *effect, *ticking);
    }
}

void InstanceLife::clearOneBuff(std::shared_ptr<BattleBuffData> buff, int removeChance) {
    if (!buff) return;
    // Set before anything else, so that insterOneBuff, which may be waiting further up the stack
    // for the first tick, sees the removal and schedules no expiry.
    buff->isRemoved = true;
    const bool isByDeath = removeChance == BattleConst::buff_remove_diedClear;
    controler->clearCallBack(this, buffTick(), buff);
    controler->clearCallBack(this, buffExpiry(), buff);

    Buffs& ofType = buffInfo()[buff->logicType];
    const bool wasHeld = eraseNewest(ofType, buff);
    // The bit belongs to the whole type, so it goes only with the last buff of that type. This is
    // done before the triggers below, which may add types and so move the list that ofType refers
    // to.
    if (!isByDeath && ofType.empty()) clearControlBit(*buff);
    // A buff that was no longer in the list does not have its effect undone a second time.
    if (wasHeld) BuffTrigger::onClearBuff(*asRole(), *buff, removeChance);
    // Neither death nor replacement by a covering buff raises the removal events.
    if (!isByDeath && removeChance != BattleConst::buff_remove_cover) announceBuffRemoved(buff, removeChance);
    if (buffBar) buffBar->onBuffChange(buff.get());
    InstanceFindWay::clearOneBuff(std::move(buff), BattleConst::buff_remove_all);
}

void InstanceLife::clearOneBuff(const Value& buff) {
    clearOneBuff(buff.asShared<BattleBuffData>(), BattleConst::buff_remove_all);
}

// Takes out a single bit and leaves the others: 0b110 without 0b010 becomes 0b100. A type without
// a bit, or a role with no bits set, passes silently; a warning is logged only when other bits are
// set and this one is not.
void InstanceLife::clearControlBit(const BattleBuffData& buff) {
    const int bit = BuffTrigger::getBuffBit(buff.logicType);
    if (bit == 0 || ctrlBuffBit() == 0) return;
    if ((ctrlBuffBit() & bit) != 0) {
        setCtrlBuffBit(ctrlBuffBit() & ~bit);
    } else {
        BattleLogsManager::battleWarn("buffbit错误:", ctrlBuffBit(), bit, "buffid:", buff.id());
    }
}

void InstanceLife::announceBuffRemoved(const std::shared_ptr<BattleBuffData>& buff, int removeChance) {
    const BattleTicket battle = controler->ticket();
    UnitList holder(asRole());
    const EventParams event{holder, buff->skillAction, buff, removeChance};
    if (battle.ended()) return;
    ConditionTrigger::onOpportunityByInstance(ConditionTrigger::opportunity_usedbuffRmoved, *asRole(), event);
    // The holder's handlers may have ended the battle or detached the owner, so both are checked
    // before the owner hears of the removal.
    if (battle.ended() || !buff->onwer) return;
    ConditionTrigger::onOpportunityByInstance(ConditionTrigger::opportunity_ownerbuffRemoved, *buff->onwer, event);
}

void InstanceLife::rebuildCtrlBuffBit() {
    int bits = 0;
    for (const auto& [type, ofType] : buffInfo()) {
        for (const auto& buff : ofType) bits |= buff->buffBit;
    }
    setCtrlBuffBit(bits);
}

// Uses the death reason, so control bits stay set and no removal events are raised. Places are
// counted by index and the size is read anew each round, because a removal may add a type to the
// map.
void InstanceLife::clearAllBuff() {
    for (size_t place = 0; place < buffInfo().size(); ++place) {
        clearTimedBuffs(buffInfo().entryAt(place).first, BattleConst::buff_remove_diedClear);
    }
}

void InstanceLife::clearControlBuff() {
    for (size_t place = 0; place < buffInfo().size(); ++place) {
        const int type = buffInfo().entryAt(place).first;
        if (BuffTrigger::buffTypeToBit.contains(type)) clearTimedBuffs(type, BattleConst::buff_remove_all);
    }
}

void InstanceLife::clearTimedBuffs(int logicType, int removeChance) {
    // A removal may add a type, which moves the lists: so the list is looked up again for each buff.
    for (auto i = std::ssize(buffInfo()[logicType]); i-- > 0;) {
        const auto buff = elementOr(buffInfo()[logicType], i);
        if (buff && buff->leftFrame != BattleBuffData::permanent) clearOneBuff(buff, removeChance);
    }
}

bool InstanceLife::checkHasOneBuff(int logicalType) {
    // Looks up with find, since the index operator would add an empty list for a type never held.
    // An empty list counts as no buff.
    const Buffs* ofType = buffInfo().find(logicalType);
    return ofType && !ofType->empty();
}

std::shared_ptr<BattleBuffData> InstanceLife::getBuffById(std::string_view buffId) {
    return findBuff(buffInfo(), [&](const BattleBuffData& buff) { return buff.id() == buffId; });
}

std::shared_ptr<BattleBuffData> InstanceLife::getBuffByGroup(float groupId) {
    return findBuff(buffInfo(), [&](const BattleBuffData& buff) { return static_cast<float>(buff.group) == groupId; });
}

std::shared_ptr<BattleBuffData> InstanceLife::refreshBuffTimeById(std::string_view buffId) {
    for (const auto& [type, ofType] : buffInfo()) {
        for (const auto& buff : ofType) {
            // This touches only delayed calls and not the lists, so the loops over them stay
            // valid.
            if (buff->id() == buffId) resetOneBuffLastTime(buff, 0);
        }
    }
    return nullptr;
}

// The new expiry counts from now: leftFrame 300 with addFrame 60 ends the buff in 360 frames.
// Pending ticks are not changed. The call is cancelled and set on the whole body, as the role's
// address is part of what identifies it.
void InstanceLife::resetOneBuffLastTime(const std::shared_ptr<BattleBuffData>& buff, int addFrame) {
    InstanceLife& holder = whole();
    controler->clearCallBack(&holder, holder.buffExpiry(), buff);
    holder.scheduleExpiry(buff, addFrame);
}

float InstanceLife::getSheildValue() {
    float total = 0;
    // Every shield adds its points whatever its type, so one that absorbs a whole hit counts only
    // for its value.
    for (const ShieldInfoDefine& shield : whole().shieldInfoArr) total += shield.value;
    return total;
}

}  // namespace cb
