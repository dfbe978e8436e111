/*
 * Turns a table row into the descriptor of one battle effect: timing, scale, bone, offset and, for
 * bullets, speed. Descriptors come from a pool or are newly built, and both ways end in initData,
 * which reads the row by the effect type, owner and target already set. The expand rows stay as a
 * view and are searched by kind when asked for.
 */
#include "battle/units/effects/BattleEffectData.h"

#include "battle/core/BattleFunc.h"
#include "battle/units/layers/InstanceLogical.h"
#include "framework/maths/VectorTools.h"
#include "framework/services/PoolTools.h"

namespace cb {

namespace {

constexpr float ratioOne = BattleConst::ratioOne;

// The kinds of "heroExpand" rows.
constexpr int expandRotation = 1;
constexpr int expandOffset = 2;
constexpr int expandHidden = 3;

const PoolKey freeDescriptors(BattleEffectData::BattleEffectCacheId);

// Only a missing cell takes the fallback; a written 0 stays 0.
int intOr(const Json& cell, int fallback) {
    return cell.isNull() ? fallback : cell.asInt();
}

}  // namespace

std::shared_ptr<BattleEffectData> BattleEffectData::getOneBattleEffctData(int effectType, const Json& effectData,
                                                                          InstanceLogical* owner,
                                                                          InstanceLogical* target) {
    auto descriptor = PoolTools::getSharedItem<BattleEffectData>(freeDescriptors);
    // The constructor runs initData itself, so only a reused descriptor needs the steps below.
    if (!descriptor) return std::make_shared<BattleEffectData>(effectType, effectData, owner, target);

    descriptor->owner = owner;
    descriptor->target = target;
    descriptor->effectType = effectType;
    descriptor->effectJsonData = effectData;
    // Must come after the fields above: reading the row depends on the effect type, and a bullet's
    // speed on owner and target.
    descriptor->initData();
    return descriptor;
}

std::shared_ptr<BattleEffectData> BattleEffectData::getOneBattleEffctDataByJsonData(
    int effectType, const Json& effectData, InstanceLogical* owner, InstanceLogical* target, float /*lastTimeAdd*/) {
    return getOneBattleEffctData(effectType, effectData, owner, target);
}

// Once given back, the descriptor must no longer be used by the caller, as a later request may get
// the same object and overwrite its fields.
void BattleEffectData::cacheOneBattleEffecData(const std::shared_ptr<BattleEffectData>& descriptor) {
    if (descriptor) PoolTools::cacheItem(freeDescriptors, descriptor);
}

BattleEffectData::BattleEffectData(int effectType, Json effectData, InstanceLogical* owner, InstanceLogical* target)
    : owner(owner), target(target), effectType(effectType), effectJsonData(std::move(effectData)) {
    initData();
}

void BattleEffectData::initData() {
    // A null row is allowed; the bone data is still set below, with noBone as its kind.
    if (!effectJsonData.isNull()) readRow();
    initBonePosData();

    // A placeholder is moved on to its next task before the effect shows.
    const PointExpand fixed = owner && owner->isEmptyInstance() ? owner->pos : PointExpand();
    fixX = fixed.x;
    fixY = fixed.y;
    fixZ = fixed.z;
}

void BattleEffectData::readRow() {
    const Json& row = effectJsonData;
    effectName = row.find("name").asString();
    delayFrame = BattleFunc::turnMinisecondToframe(row.find("delay").asFloat());
    // The cell counts in parts of ratioOne, so a missing one gives a scale of exactly 1.
    effectScale = intOr(row.find("scale"), BattleConst::ratioOne) / ratioOne;
    rotateParam = intOr(row.find("rotation"), -1);
    aniIndex = row.find("aniIndex").asInt();
    isLoop = row.find("isLoop").asInt() == 1;
    heroExpand = intRowsOf(row, "heroExpand");
    zorder_offset = BattleFunc::getZorderOffset(row.find("layer").asInt());

    const int speed = intOr(row.find("aniSpeed"), -1);
    // -1 is a mark and not a ratio, so it is kept undivided; a missing cell and a written -1 end
    // up the same.
    aniSpeed = speed == -1 ? -1 : speed / ratioOne;
    playFrame = readPlayFrame();
    selfDelayFrame = BattleFunc::turnMinisecondToframe(row.find("interval").asFloat());
    // Only skill release effects choose where they appear; for the other types the column is
    // ignored and the owner's position type is used.
    posType = effectType == BattleConst::EffectType_ReleaseSkill ? row.find("appear").asInt()
                                                                 : BattleConst::Effect_PosType_Owner;
    if (effectType == BattleConst::EffectType_Bullet) {
        // Worked out once, from where both units stand now; if the target moves later, this value
        // does not follow.
        bulletSpeed = GetBulletSpeed(owner, target, row.find("moveTime").asInt());
    }
}

int BattleEffectData::readPlayFrame() const {
    const Json playTime = effectJsonData.find("playTime");
    // Buff effects get -1 whatever their row says, the same value as a written playTime of -1.
    if (effectType == BattleConst::EffectType_Buff || playTime.asInt() == -1) return -1;
    // A missing time falls back on the default, while a written 0 is converted like other times.
    return playTime.isNull() ? defaultPlayFrame : BattleFunc::turnMinisecondToframe(playTime.asFloat());
}

void BattleEffectData::initBonePosData() {
    const Json offset = effectJsonData.find("offset");
    bonePosType = effectJsonData.isNull() ? noBone : effectJsonData.find("pointKind").asInt();
    bonePosIndex = effectJsonData.find("pointIndex").asInt();
    exOffsetX = offset[0].asInt();
    exOffsetY = offset[1].asInt();
}

// The distance covered per frame so that the flight takes moveTime: 600 units in a time of 30
// frames give 20. The division and multiplication by unitsPerWorldUnit cancel out, apart from
// rounding.
float BattleEffectData::GetBulletSpeed(const InstanceLogical* from, const InstanceLogical* to, int moveTime) {
    const int frames = BattleFunc::turnMinisecondToframe(moveTime);
    // A missing unit or a time of no frames gives 0, which also keeps the division below from a
    // zero divisor.
    if (!from || !to || frames <= 0) return 0;
    return VectorTools::distance(from->pos, to->pos) / unitsPerWorldUnit / frames * unitsPerWorldUnit;
}

// The first row of the kind wins and later ones are ignored. The pointer leads into the table's
// cached row, so it is not the caller's to free; null means no such row.
const std::vector<int>* BattleEffectData::getSpecialParamsByType(int kind) const {
    for (const IntArr1& row : heroExpand) {
        if (!row.empty() && row[0] == kind) return &row;
    }
    return nullptr;
}

int BattleEffectData::getRotationParams() const {
    const IntArr1* row = getSpecialParamsByType(expandRotation);
    // A row [1, 45] gives 45; without a rotation row the result is 0.
    return row ? elementOr(*row, 1) : 0;
}

const std::vector<int>* BattleEffectData::getOffsetParams() const {
    return getSpecialParamsByType(expandOffset);
}

// The row's presence alone decides; its other cells are not read.
bool BattleEffectData::checkIsHideEffect() const {
    return getSpecialParamsByType(expandHidden) != nullptr;
}

// Overwrites each field with that of a fresh descriptor without row or units, so it no longer
// points at its owner or target. Only the effect type survives.
void BattleEffectData::dispose() {
    *this = BattleEffectData(effectType, {}, nullptr, nullptr);
}

}  // namespace cb
