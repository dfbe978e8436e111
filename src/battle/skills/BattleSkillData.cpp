/*
 * Builds a unit's skill from the tables at a given level and later takes it apart. `create`
 * constructs the object and `updateLevel` then reads its rows, which yield its effects, cooldowns,
 * target rules and own buffs. Effects, areas and buffs hold references back to the skill, so it
 * cannot die by itself. `releaseRecords` must break that ring, at the end of the battle or once
 * `releaseRetired` finds no outside holder. Two static lists serve this: a register of live skills
 * that the constructor and destructor maintain, and the retired skills, which that list owns.
 */
#include "battle/skills/BattleSkillData.h"

#include "battle/core/BattleFunc.h"
#include "battle/core/BattleLogicalControler.h"
#include "battle/core/BattleObjControler.h"
#include "battle/skills/AttributeExtendData.h"
#include "battle/skills/BattleAoeData.h"
#include "battle/skills/BattleBuffData.h"
#include "battle/skills/BuffTrigger.h"
#include "battle/skills/SkillActionData.h"
#include "battle/units/effects/InstanceBullet.h"
#include "battle/units/layers/InstanceLogical.h"
#include "engine/core/Lists.h"
#include "engine/core/SpareBlocks.h"

namespace cb {

namespace {

/// The skill effect in whose name a skill puts its own buffs on its owner.
constexpr std::string_view ownBuffEffectId = "99066";
// Stands both for the raw "cdTime" cell and for the stored cooldown, so it has to bypass each
// conversion and scaling on the way.
constexpr int firesOnce = -1;

LiveList<BattleSkillData>& allSkills() {
    static auto& skills = *new LiveList<BattleSkillData>;  // outlives the pools that still hold skills at the end
    return skills;
}

/// Skills that their units let go of, until nothing else holds them either, or their battle ends.
std::vector<std::shared_ptr<BattleSkillData>>& retiredSkills() {
    static auto& skills = *new std::vector<std::shared_ptr<BattleSkillData>>;  // like `allSkills`
    return skills;
}

// Rounding up makes a positive time shorter than a frame cost one whole frame instead of none.
int framesRoundedUp(const Json& milliseconds) {
    return ceilToInt(BattleFunc::miniSecondToFrame * milliseconds.asFloat());
}

std::shared_ptr<BtChooseTartgetCfg> targetCfgOf(const Json& targetId) {
    return BattleFunc::instance().getBtTargetCfg(targetId.asString());
}

}  // namespace

std::shared_ptr<BattleSkillData> BattleSkillData::create(std::string_view skillId, int level, InstanceLogical& owner,
                                                         int skillType, BattleSkillData* relyonSkill) {
    // In memory that skills dropped earlier gave back: a unit made in a quiet frame (a summoned turret) brings new
    // ones.
    auto skill = std::allocate_shared<BattleSkillData>(SpareBlockAllocator<BattleSkillData>(), skillId, owner,
                                                       skillType, relyonSkill);
    // The effects made while rows are read hold shared references to the skill, which can exist
    // only once a `shared_ptr` owns it. `updateLevel` is also virtual, so a call from the
    // constructor would miss an override.
    skill->updateLevel(level);
    return skill;
}

void BattleSkillData::onExitBattle(const BattleControler* battle) {
    allSkills().forEach([&](BattleSkillData& skill) {
        if (!battle || skill._battle == battle) skill.releaseRecords();
    });
    // The records are gone by now, so the list's reference may be the last one, and dropping it
    // destroys the skill.
    std::erase_if(retiredSkills(), [&](const auto& skill) { return !battle || skill->_battle == battle; });
}

// Ignores null and a skill that is already listed. A second entry would add a reference that
// `releaseRetired`, which allows for exactly one from the list, would take for an outside holder.
void BattleSkillData::retire(const std::shared_ptr<BattleSkillData>& skill) {
    if (skill && std::ranges::find(retiredSkills(), skill) == retiredSkills().end()) retiredSkills().push_back(skill);
}

void BattleSkillData::releaseRetired() {
    constexpr long retiredListHolds = 1;
    std::vector<std::shared_ptr<BattleSkillData>>& retired = retiredSkills();
    for (size_t i = 0; i < retired.size();) {
        // Freeing one skill can free another that it relied on. If that one stands earlier in the
        // list, it goes in a later call.
        if (!retired[i]->isHeldOnlyByItsRecords(retiredListHolds)) {
            ++i;
            continue;
        }
        // The local reference carries the skill past the erase. `i` stays as it is, because the
        // next entry has moved into this place.
        const std::shared_ptr<BattleSkillData> skill = std::move(retired[i]);
        retired.erase(retired.begin() + static_cast<std::ptrdiff_t>(i));
        skill->releaseRecords();
    }
}

// Compares each reference count with the number of references found by walking the records. A
// skill with two effects that sits in the retired list has a count of 3: one from each effect and
// one from the list. A fourth reference must come from outside, and the answer is false. The
// static storage rules out calls from two threads at once.
bool BattleSkillData::isHeldOnlyByItsRecords(long holders) const {
    // How often the records hold each other and the skill, by what is held. Kept from call to call, like their storage.
    static std::vector<std::pair<const Object*, long>> inner;
    static std::vector<const SkillActionData*> actions;
    static std::vector<const Object*> others;  // areas and buffs
    inner.clear();
    actions.clear();
    others.clear();
    const auto hold = [&](const auto& held) {
        if (!held) return;
        // Looked up as `Object` pointers, so that one table serves skills, effects, areas and
        // buffs alike.
        const auto counted =
            std::ranges::find(inner, static_cast<const Object*>(held.get()), &std::pair<const Object*, long>::first);
        if (counted != inner.end()) return void(++counted->second);
        inner.emplace_back(held.get(), 1);
    };
    // Counts each reference but lists the effect once. An effect in both `skillActionArr` and
    // `tempSkillActionArr` has two holders, yet its own reference to the skill must count once.
    const auto holdAction = [&](const std::shared_ptr<SkillActionData>& action) {
        hold(action);
        if (action && std::ranges::find(actions, action.get()) == actions.end()) actions.push_back(action.get());
    };
    for (const Actions* list : {&skillActionArr, &hitActionArr, &tempSkillActionArr}) {
        for (const auto& action : *list) holdAction(action);
    }
    for (const auto& aoe : aoeArr) {
        // Counted before the test for duplicates: a repeated area is one more reference, though
        // its contents are walked only the first time.
        hold(aoe);
        if (!aoe || std::ranges::find(others, aoe.get()) != others.end()) continue;
        others.push_back(aoe.get());
        hold(aoe->skill);
        for (const auto& action : aoe->skillActionArr) holdAction(action);
    }
    // A buff that a unit still carries is also held by that unit's list, so its count exceeds the
    // one found here and the whole skill has to wait.
    for (const auto& buff : takeBuffDatas) {
        hold(buff);
        if (!buff || std::ranges::find(others, buff.get()) != others.end()) continue;
        others.push_back(buff.get());
        holdAction(buff->skillAction);
    }
    // Runs last, as areas and buffs may have added effects that are in none of the skill's own
    // lists.
    for (const SkillActionData* action : actions) {
        hold(action->skill);
        hold(action->relyonSkill);
    }

    const auto heldInside = [&](const Object* record) {
        const auto counted = std::ranges::find(inner, record, &std::pair<const Object*, long>::first);
        return counted == inner.end() ? 0 : counted->second;
    };
    // Only the skill itself may have `holders` references from elsewhere; its effects, areas and
    // buffs may have none. Asking through the weak pointer adds nothing to the count.
    if (weak_from_this().use_count() != heldInside(this) + holders) return false;
    const auto isInnerOnly = [&](const Object* record) {
        return record->weak_from_this().use_count() == heldInside(record);
    };
    return std::ranges::all_of(actions, isInnerOnly) && std::ranges::all_of(others, isInnerOnly);
}

BattleSkillData::BattleSkillData(std::string_view skillId, InstanceLogical& owner, int skillType,
                                 BattleSkillData* relyonSkill)
    : owner(&owner),
      skillType(skillType),
      relyonSkill(shared(relyonSkill)),
      _skillId(skillId),
      _battle(owner.controler) {
    // The register needs `_slot` to take the skill out again in the destructor.
    allSkills().add(*this, _slot);
    takeSpareLists();
}

BattleSkillData::~BattleSkillData() {
    allSkills().remove(_slot);
    giveBackLists();
}

// Takes the same six lists that `giveBackLists` returns, so the two must change together.
void BattleSkillData::takeSpareLists() {
    for (Actions* list : {&skillActionArr, &hitActionArr, &tempSkillActionArr}) {
        *list = SpareLists<std::shared_ptr<SkillActionData>>::take();
    }
    tempChooseArr = SpareLists<InstanceLogical*>::take();
    aoeArr = SpareLists<std::shared_ptr<BattleAoeData>>::take();
    bulletArr = SpareLists<InstanceBullet*>::take();
}

void BattleSkillData::giveBackLists() {
    for (Actions* list : {&skillActionArr, &hitActionArr, &tempSkillActionArr}) {
        SpareLists<std::shared_ptr<SkillActionData>>::giveBack(*list);
    }
    SpareLists<InstanceLogical*>::giveBack(tempChooseArr);
    SpareLists<std::shared_ptr<BattleAoeData>>::giveBack(aoeArr);
    SpareLists<InstanceBullet*>::giveBack(bulletArr);
}

// A call with the level unchanged resets the state of casting but keeps the rows, the effects and
// the running cooldown. `level` starts at -1, so the call from `create` reads the rows for any
// real level.
void BattleSkillData::updateLevel(int newLevel) {
    isActive = true;
    skillLockTarget = nullptr;
    expandRealTimeType = 0;
    expandRealTimeParams.clear();
    aoeArr.clear();
    bulletArr.clear();
    if (newLevel == level) return;

    // Set before anything is read, because `readLevelParams` looks up its row by this field.
    level = newLevel;
    readLevelParams();
    if (skillType != BattleConst::skill_kind_passive) readSkillRow();
}

void BattleSkillData::readLevelParams() {
    // A relying skill borrows both id and level: at level 1, relying on a skill at level 5, it
    // reads the other's row for level 5.
    const BattleSkillData& source = relyonSkill ? *relyonSkill : *this;
    const std::string& sourceLevel = TableUtils::getIntToString(source.level);
    const Json params = BattleFunc::instance().getCfgDatasByMultyKey("SkillUpdate", source._skillId, sourceLevel,
                                                                     "params", !relyonSkill);
    skillPropParams = params.isArray() ? params : Json();
}

void BattleSkillData::readSkillRow() {
    cfgData = BattleFunc::instance().getCfgDatas("Skill", _skillId);
    readCastAction();
    specialEffectParam = textRowsOf(cfgData, "effectParams");
    expandArr = textRowsOf(cfgData, "expand");
    onStartExpandArr = textRowsOf(cfgData, "onStartExpand");

    groupId = cfgData.find("group").asInt();
    // Needs `groupId` to be read first, as that is the second choice here.
    superGroupId = TableUtils::getIntAOrB({cfgData.find("superGroup").asInt(), groupId});
    skillStyle = cfgData.find("skillType").asInt();
    // Of the kinds that get this far, only `skill_kind_oncenormal` outlasts the row; any other is
    // replaced by the column or the normal kind.
    if (skillType != BattleConst::skill_kind_oncenormal) {
        skillType = TableUtils::getIntAOrB({skillStyle, BattleConst::skill_kind_noraml});
    }

    chooseTartgetCfg = targetCfgOf(cfgData.find("target"));
    if (const Json moveTarget = cfgData.find("moveTarget"); !moveTarget.isNull()) {
        moveTargetCfg = targetCfgOf(moveTarget);
    }
    initActionGroup(cfgData.find("skillEffect"), skillActionArr);
    // Asks the column and not `skillType`, so a skill created as `skill_kind_oncenormal` can still
    // have hit effects.
    if (skillStyle == BattleConst::skill_kind_hit) initActionGroup(cfgData.find("hitEffect"), hitActionArr);
    faceTarget = cfgData.find("face").asInt();
    if (const Json buffIds = cfgData.find("buffs"); !buffIds.empty()) giveOwnBuffs(buffIds);

    readCooldown();
    // Without this column `leftSkillCd` keeps its value, so a new level does not cut short a
    // cooldown that is running.
    if (const Json firstCooldown = cfgData.find("beginCdTime"); !firstCooldown.isNull()) {
        leftSkillCd = framesRoundedUp(firstCooldown);
    }
    currentSkillMaxCd = _cfgSkillCd;
    mpCost = cfgData.find("mpCost").asInt();
    // A positive cell is a flag and the id of the target row at once.
    if (const Json dragTarget = cfgData.find("canDrag"); dragTarget.asInt() > 0) {
        isHandleAreaSkill = true;
        dragTartgetCfg = targetCfgOf(dragTarget);
    }
}

void BattleSkillData::readCastAction() {
    const Json action = cfgData.find("action");
    if (const int wait = action[4].asInt(); wait > 0) skillWaitFrame = BattleFunc::turnMinisecondToframe(wait);
    // The wait above is read at each new level, the label only the first time.
    if (!skillLabel.isNull() || !action.isArray()) return;

    skillLabel = action;
    for (int i = 1; i < action.size(); ++i) {
        if (!action[i].isNumber()) action.setAt(i, action[i].asInt());
    }
}

// The marker is tested before conversion: -1 millisecond is a small negative fraction of a frame
// and would round up to 0, which means no cooldown. Without the column the former value stays.
void BattleSkillData::readCooldown() {
    const Json cooldown = cfgData.find("cdTime");
    if (!cooldown.isNull()) _cfgSkillCd = cooldown.asInt() == firesOnce ? firesOnce : framesRoundedUp(cooldown);
}

void BattleSkillData::initActionGroup(const Json& rows, Actions& actions) {
    if (!actions.empty()) {
        // Existing effects are updated in place and `rows` is ignored, so whoever holds one of
        // them keeps a current object.
        walkForward(actions, [&](const auto& action) { action->updateData(*owner, *this, nullptr); });
        return;
    }
    for (const Json& row : rows) {
        // A short row is reported and skipped without stopping the rest. The weight in the sixth
        // cell is not required.
        if (row.size() < 5) {
            reportBadCell("Skill", _skillId, row.size());
            continue;
        }
        const SkillActionTiming timing{row[1].asInt(), row[2].asInt(), row[3].asInt(), row[4].asInt()};
        auto action = SkillActionData::create(row[0].asString(), *owner, *this, timing);
        action->weight = row[5].asInt();
        actions.push_back(std::move(action));
    }
}

void BattleSkillData::giveOwnBuffs(const Json& buffIds) {
    const BattleTicket battle = owner->controler->ticket();
    // The carrier is in none of the effect lists. The buffs hold it, which is why the count of
    // holders also looks at each buff's `skillAction`.
    const auto carrier = SkillActionData::create(ownBuffEffectId, *owner, *this);
    takeBuffDatas.clear();
    for (const Json& buffId : buffIds) {
        const auto buff = BattleBuffData::create(buffId.asString());
        buff->setData(*owner, *carrier, 1);
        if (battle.ended()) return;
        // Listed before it is applied, so that whatever this sets off already finds it among the
        // skill's buffs.
        takeBuffDatas.push_back(buff);
        BuffTrigger::setOneBuff(*owner, *owner, *carrier, buff);
    }
}

int BattleSkillData::getSkillValue(std::string_view value, std::string_view tag) const {
    if (value.empty()) return 0;
    const std::string& sourceId = relyonSkill ? relyonSkill->_skillId : _skillId;
    return BattleFunc::instance().getSkillValueByParams(value, sourceId, level, skillPropParams, tag);
}

int BattleSkillData::skillInitCd() const {
    // Returns before the owner's factor can scale the marker. Otherwise a factor of half
    // `ratioOne` turns 91 frames into 45.5, rounded up to 46.
    if (_cfgSkillCd == firesOnce) return firesOnce;
    const double factor = owner->attrData->getSkillCdAdded(_skillId);
    return ceilToInt(_cfgSkillCd * factor / BattleConst::ratioOne);
}

// Searches the cast effects only, not `hitActionArr`.
std::shared_ptr<SkillActionData> BattleSkillData::getActionById(std::string_view skillEffectId) const {
    for (const auto& action : skillActionArr) {
        if (action->skillEffectId == skillEffectId) return action;
    }
    return nullptr;
}

// The lock is a bare pointer that does not keep its unit, so it has to be tested again before use.
void BattleSkillData::checkSkillLockTarget() {
    if (skillLockTarget && (skillLockTarget->hp() <= 0 || !skillLockTarget->checkIsUsing())) skillLockTarget = nullptr;
}

// Keeps the effects, unlike `releaseRecords`, so the skill can be cast again. `self` is needed
// because the areas and buffs dropped here may be its last holders.
void BattleSkillData::clearSkill() {
    const auto self = shared(this);
    resetData();
    walkBackward(aoeArr, [](const auto& area) { area->onSetToCache(); });
    aoeArr.clear();
    walkBackward(bulletArr, [&](InstanceBullet* bullet) { owner->controler->objControler->destroyBullet(bullet); });
    bulletArr.clear();
    walkForward(takeBuffDatas, [&](const auto& buff) { owner->clearOneBuff(buff, BattleConst::buff_remove_all); });
    takeBuffDatas.clear();
}

void BattleSkillData::resetData() {
    // Makes even a skill that fires once ready again, as its -1 is overwritten.
    leftSkillCd = 0;
    addPassiveValue = 0;
    juchiIndex = -1;
}

// Drops the parameters only and leaves the ring of references intact.
void BattleSkillData::dispose() {
    skillPropParams = {};
}

// Undoes nothing in the battle: buffs are forgotten here, not taken off the owner as in
// `clearSkill`. `bulletArr` can stay, since its bare pointers own nothing.
void BattleSkillData::releaseRecords() {
    const auto self = shared(this);  // these may be its last owners
    skillActionArr.clear();
    hitActionArr.clear();
    tempSkillActionArr.clear();
    aoeArr.clear();
    takeBuffDatas.clear();
}

}  // namespace cb
