/*
 * Fills one buff in two stages and answers questions about its layers and remaining time.
 * Construction copies what the "Buff" row fixes, while setData resolves times and parameters
 * through the effect's skill, so a buff needs setData before it carries its real lifetime,
 * interval or values.
 */
#include "battle/skills/BattleBuffData.h"

#include "battle/core/BattleFunc.h"
#include "battle/core/BattleLogicalControler.h"
#include "battle/skills/BattleSkillData.h"
#include "battle/skills/BuffTrigger.h"
#include "battle/skills/SkillActionData.h"
#include "battle/units/layers/InstanceLogical.h"
#include "engine/core/SpareBlocks.h"

namespace cb {

BattleBuffData::BattleBuffData(std::string_view id)
    : cfgData(BattleFunc::instance().getCfgDatas("Buff", id)),
      type(cfgData.find("type").asInt()),
      group(cfgData.find("group").asInt()),
      logicType(cfgData.find("logicType").asInt()),
      buffBit(BuffTrigger::getBuffBit(logicType)),
      buffEffectParams(textRowsOf(cfgData, "effectParams")),
      _id(id) {}

// The rows return to the stock that takeSpareRows draws on in setData.
BattleBuffData::~BattleBuffData() {
    giveBackRows(skillLogicalParams);
}

std::shared_ptr<BattleBuffData> BattleBuffData::create(std::string_view id) {
    return std::allocate_shared<BattleBuffData>(SpareBlockAllocator<BattleBuffData>(), id);
}

void BattleBuffData::setData(InstanceLogical& owner, SkillActionData& effect, int layers) {
    onwer = &owner;
    layerNums = layers;
    skillAction = shared(&effect);

    const std::string logTag = "Buff:" + _id;
    const auto milliseconds = [&](std::string_view column) {
        return effect.drivingSkill().getSkillValue(cfgData.find(column).asString(), logTag);
    };
    leftFrame = milliseconds("existTime");
    // The permanent mark is tested first because the clamp would turn -1 into 0. Any other
    // negative time does become 0, which never expires.
    if (leftFrame != permanent) leftFrame = BattleFunc::turnMinisecondToframe(std::max(leftFrame, 0));
    interval = milliseconds("interval");
    if (interval > 0) interval = BattleFunc::turnMinisecondToframe(interval);
    leftTimes = cfgData.find("effectiveTimes").asInt();
    const TextRowsView levelValues = textRowsOf(cfgData, "logicParams");
    takeSpareRows(levelValues, skillLogicalParams);
    effect.resolveAtOwnersLevel(levelValues, skillLogicalParams, owner, logTag);
}

int BattleBuffData::getMaxLayer() const {
    const Json maxLayer = cfgData.find("maxLayer");
    return maxLayer.isNull() ? 1 : maxLayer.asInt();
}

int BattleBuffData::getBuffReallyLeftFrame(InstanceLogical& holder) const {
    return delayCallId == 0 ? 0 : holder.controler->getCallLeftFrame(delayCallId, &holder);
}

void BattleBuffData::addLayer(int layers) {
    // The sum is made in 64 bits and saturated before the cap applies: 4 layers plus 3 under a cap
    // of 5 give 5.
    layerNums = std::min(saturate(int64_t{layerNums} + layers), getMaxLayer());
}

}  // namespace cb
