/*
 * Turns a collected drop into its result: applyItem picks one handler by the drop's type, and the
 * handlers change experience, coins or hp, roll a gift table, or pass the reward on to the UI.
 * Experience runs in a loop with the UI: a full bar is announced, and onChooseBuffBack later
 * enters the step and checks the bar again. Handlers can end the battle, so several methods take a
 * ticket first and test it before they touch the battle again.
 */
#include "battle/core/BattleFunc.h"
#include "battle/core/BattleLogicalControler.h"
#include "battle/core/BattleObjControler.h"
#include "battle/core/BattleSceneManager.h"
#include "battle/core/PoolCode.h"
#include "battle/presentation/BattleRoleView.h"
#include "battle/presentation/quads/BattleItemRenderControler.h"
#include "battle/skills/ConditionTrigger.h"
#include "battle/units/effects/InstanceBullet.h"
#include "battle/units/effects/InstanceEffect.h"
#include "battle/units/field/InstanceItem.h"
#include "battle/units/roles/InstanceEmpty.h"
#include "battle/units/roles/InstanceHero.h"
#include "battle/world/BattleFunctionControler.h"
#include "battle/world/BattleStatisticsControler.h"
#include "battle/world/drops/BattlePropControler.h"
#include "battle/world/drops/ConfigDropInstance.h"
#include "battle/world/waves/RefreshControler.h"
#include "engine/scene/SceneObject.h"
#include "framework/resources/ResourceConst.h"
#include "view/color/ShaderTools.h"

namespace cb {
namespace {

// killDelayFrames is below flashFrames, so the kill falls while the flash effect is still within
// its frames.
constexpr int flashFrames = 35;
constexpr int flashInFrames = 10;
constexpr int flashOutDelayFrames = 15;
constexpr int flashOutFrames = 25;
constexpr int killDelayFrames = 30;

/// `amount` with a bonus in 1/10000, rounded down.
float withBonus(float amount, float bonus) {
    // With an amount of 50 and a bonus of 2500 this gives floor(1.25 * 50) = 62.
    return std::floor((1 + bonus / BattleConst::ratioOne) * amount);
}

}  // namespace

void BattlePropControler::doGetItemEffect(const Value& item) {
    const std::shared_ptr<InstanceItem> collected = item.asShared<InstanceItem>();
    if (!collected) return;
    // The ticket has to be taken before the item is applied, since applying it may end the battle
    // and mainHero must not be used after that.
    const BattleTicket battle = controler->ticket();
    applyItem(*collected);
    if (battle.ended()) return;
    ConditionTrigger::onOpportunityByInstance(ConditionTrigger::opportunity_ongetprop, *controler->mainHero, {item});
}

void BattlePropControler::applyItem(InstanceItem& item) {
    const Vec3 spot = item.pos;
    switch (item.dropItemType) {
        case BattleConst::battle_drop_type_exp: return changeDropExp(item.getDropExp());
        case BattleConst::battle_drop_type_gift: return getDropGift(item.getDropId());
        // The first row of the parameters describes the healing; doReviveBlood reads three
        // elements of it.
        case BattleConst::battle_drop_type_meat: return doReviveBlood(item.getDropParam()[0]);
        case BattleConst::battle_drop_type_magnet: return doCitieEffect();
        case BattleConst::battle_drop_type_boxkey: return getDropItem(item.getDropId(), 1);
        case BattleConst::battle_drop_type_sheet: return getDropItem(item.itemId, 1);
        case BattleConst::battle_drop_type_killAll: return killAllEffect();
        case BattleConst::battle_drop_type_burningOilBox:
            return itemGiveOutSkill(item.getDropId(), spot.x, spot.y, spot.z);
        case BattleConst::battle_drop_type_burningOil:
            return dropRow({1, item.getDropParam()[0][0].asInt()}, {spot.x, spot.z});
        case BattleConst::battle_drop_type_luckybox:
            return BattleSceneManager::otherUICallBack(BattleConst::callTs_openLuckyReward, elementOr(item.itemData, 1),
                                                       0, 0);
        case BattleConst::battle_drop_type_boss_skillbox:
            return BattleSceneManager::otherUICallBack(BattleConst::callTs_openBossSkillBox, 1, 0, 0);
        default: return;
    }
}

void BattlePropControler::changeDropExp(int value) {
    // The sum is made in 64 bits and then clamped, so a large gain cannot wrap currentExp round to
    // a negative value.
    currentExp = saturate(int64_t{currentExp} + value);
    // A full bar has its own sound and message, so the ordinary ones are left out.
    if (checkExpStep()) return;
    controler->playSound(SoundConst::get_exp);
    sendExpProgress();
}

// Announces a full bar but changes neither expStep nor currentExp; that waits for
// entertargetExpStep.
bool BattlePropControler::checkExpStep() {
    // A level that costs nothing would be reached again and again.
    if (currentExp < maxExp || maxExp <= 0) return false;
    controler->itemRenderControler->isLevelUpgrade = true;
    // The last argument is 1 for a level reached and 0 for plain progress, and the step sent is
    // the one about to be entered.
    BattleSceneManager::otherUICallBack(BattleConst::callTs_getdropexp, 100, expStep + 1, 1);
    controler->playSound(SoundConst::levelup);
    return true;
}

void BattlePropControler::sendExpProgress() const {
    // 45 of 120 gives 37. A maxExp of 0 gives 0 rather than a division by zero.
    const int percent = maxExp > 0 ? floorToInt(static_cast<float>(currentExp) / static_cast<float>(maxExp) * 100) : 0;
    BattleSceneManager::otherUICallBack(BattleConst::callTs_getdropexp, percent, expStep, 0);
}

void BattlePropControler::onChooseBuffBack() {
    const BattleTicket battle = controler->ticket();
    entertargetExpStep(expStep + 1);
    // Entering the step sends messages to the UI, so the ticket is tested again before the skill
    // is run.
    if (expStep != 0 && !battle.ended()) {
        controler->functionControler->ExecuteFunctionSkill(BattleFunctionControler::evolve_upgradeZhiliao);
    }
}

void BattlePropControler::entertargetExpStep(int step) {
    expStep = std::min(step, maxExpStep);
    // The old cost must come off before initMaxExp loads the next one. With 130 of 100, 30 is
    // carried over; if the next step costs 20, checkExpStep announces it at once, so a large gain
    // is worked off one choice at a time.
    currentExp -= maxExp;
    initMaxExp();
    if (!checkExpStep()) sendExpProgress();
}

void BattlePropControler::initMaxExp() {
    // maxExp is the cost of the step after the current one: at step 3 row "4" is read. At the last
    // step that step's own row is used again.
    const int nextStep = expStep < maxExpStep ? expStep + 1 : maxExpStep;
    maxExp = BattleFunc::instance().getCfgDatasByKey("BattleExp", std::to_string(nextStep), "exp").asInt();
}

void BattlePropControler::getDropGift(std::string_view giftId) {
    const BattleTicket battle = controler->ticket();
    const DropTable table = dropTable(giftId);
    const auto give = [&](const DropRow& row) {
        // Each reward can end the battle, and roll cannot be stopped from here, so the remaining
        // rows are skipped one by one.
        if (!battle.ended()) giveReward(row[0], row[1], elementOr(row, 2));
    };
    if (table->dropRandomType != ConfigDropInstance::ByChance) return table->roll(give);
    // By chance, a gift gives the first row that hits and no more, unlike roll, which passes on
    // each hit. Rows after the hit use up no random draw.
    const auto firstHit = std::ranges::find_if(table->dropData, ConfigDropInstance::rollChance);
    if (firstHit != table->dropData.end()) give(*firstHit);
}

void BattlePropControler::getDropItem(std::string_view itemId, int num) {
    const Json record = TableUtils::addJsonArray(createOneRewardData(), {BattleConst::resource_type_item, itemId, num});
    getGiftReward(record);
    // The record goes back to the pool last, once getGiftReward has read its three elements.
    destroyOneRewardData(record);
}

Json BattlePropControler::createOneRewardData() {
    Json record = PoolTools::getItem(PoolCode::POOL_DROP_ITEMDATA).asJson();
    // A pooled record may still hold the values of its last use. If the pool gave something other
    // than an array, a new array takes its place.
    record.clear();
    return record.isArray() ? record : Json::array();
}

void BattlePropControler::destroyOneRewardData(const Json& record) {
    PoolTools::cacheItem(PoolCode::POOL_DROP_ITEMDATA, record);
}

void BattlePropControler::getGiftReward(const Json& record) {
    giveReward(record[0].asInt(), record[1].asInt(), record[2].asInt());
}

// For coins the second argument is the amount and count is ignored; for items it is the id. Other
// types give nothing.
void BattlePropControler::giveReward(int type, int amountOrId, int count) {
    if (type == BattleConst::resource_type_coin) {
        addCoins(amountOrId);
    } else if (type == BattleConst::resource_type_item) {
        BattleSceneManager::otherUICallBack(BattleConst::callTs_getItemReward, amountOrId, count, 0);
    }
}

void BattlePropControler::addCoins(int amount) {
    int& total = controler->statistControler->totalCoin;
    // The bonus applies to the new coins, not to the total: 200 coins plus 30 with a bonus of 1500
    // make 234. The addition is done in double because a float cannot hold every whole number
    // above 16777216.
    total =
        toInt(static_cast<double>(total) + withBonus(static_cast<float>(amount), carAttr(BattleConst::attr_coinadd)));
    controler->playSound(SoundConst::get_gold);
    BattleSceneManager::otherUICallBack(BattleConst::callTs_getdropcoin, total, 0, 0);
}

void BattlePropControler::doReviveBlood(const Json& par) {
    if (AttrId::fromJson(par[0]) != BattleConst::attr_reviveblood) return;
    InstanceHero& car = *controler->mainHero;
    // par is [attribute, flat amount, share of maximum hp in 1/10000]. With 2000 maximum hp, a
    // flat 50 and a share of 1000, the base is 50 + 200 = 250; a treatment bonus of 5000 raises it
    // to 375.
    const float share = std::floor(car.maxHp() * par[2].asFloat() / BattleConst::ratioOne);
    car.onBeTritByValue(withBonus(par[1].asFloat() + share, carAttr(BattleConst::attr_betreated)));
}

void BattlePropControler::killAllEffect() {
    const PointExpand& car = controler->mainHero->pos;
    // The flash hangs on a separate empty instance put at the car's place on the ground, so it is
    // not attached to the car itself.
    controler->emptyInstance1->setPos(car.x, 0, car.z);
    const InstanceEffect* flash =
        controler->emptyInstance1->createEfect({.effectName = ResourceConst::effect_flashwhite,
                                                .boneIndex = 0,
                                                .ofz = BattleConst::zorder_fronteffect_add,
                                                .frame = flashFrames});
    if (flash && flash->myView()) {
        SceneObject* white = flash->myView()->__cobject.get();
        ShaderTools::setObjAlphaTween(white, flashInFrames, 0, 1, false);
        ShaderTools::setObjAlphaTween(white, flashOutFrames, 1, 0, false, flashOutDelayFrames);
    }
    // Scheduled even when the flash has no view. The victims are chosen when the callback runs,
    // not when the item is collected.
    controler->setCallBack(killDelayFrames, {this, &BattlePropControler::killMonsters}, this);
    controler->playSound(SoundConst::hedan_baozha);
}

void BattlePropControler::killMonsters() {
    const BattleTicket battle = controler->ticket();
    const RefreshControler& waves = *controler->refreshControler;
    // Stays 1 during both walks, and is reset even if the battle ends in between.
    diedState = 1;
    // Going from the back, an enemy taken out of the array as it dies does not make the walk skip
    // another.
    walkBackward(controler->campArr_2, [&](InstanceLogical* enemy) {
        // In a boss wave the enemies of that wave are spared, while stragglers from other waves
        // still die.
        const bool isSpared = waves.isBossWave() && enemy->wave == waves.currentWave;
        // changeHp takes a difference, so minus the current hp takes off all that is left. One
        // death may end the battle, hence the test for each enemy.
        if (!isSpared && !battle.ended()) enemy->changeHp(-enemy->hp());
    });
    walkBackward(controler->_allInstanceArr, [&](InstanceBasic* instance) {
        // Once the battle has ended the instance is not even cast. Bullets without an owner, or
        // from another camp, are left alone.
        auto* bullet = battle.ended() ? nullptr : dynamic_cast<InstanceBullet*>(instance);
        if (bullet && bullet->owner && bullet->owner->camp == BattleConst::camp_enemy) bullet->destoryBullet();
    });
    diedState = 0;
    if (!battle.ended()) controler->mainHero->currentHitNums = 0;
}

}  // namespace cb
