/*
 * Computes hits and heals from the attribute sheets of both units and hands the result to the
 * receiver. A row enters through damageByRow, which chooses between an attack-based and an
 * attribute-based hit, and both end in doDmgResult; trit is the counterpart for heals. Events and
 * deliveries can end the battle, so a ticket taken beforehand is asked before the code goes on
 * with the units. The draws share one random index, which makes their number and order part of the
 * result.
 */
#include "battle/skills/BattleFormulaTrigger.h"

#include "battle/core/BattleDebugTool.h"
#include "battle/core/BattleFunc.h"
#include "battle/core/BattleLogicalControler.h"
#include "battle/skills/AttributeExtendData.h"
#include "battle/skills/BattleBuffData.h"
#include "battle/skills/BattleSkillData.h"
#include "battle/skills/BuffTrigger.h"
#include "battle/skills/ConditionTrigger.h"
#include "battle/skills/SkillActionData.h"
#include "battle/units/roles/InstanceHero.h"
#include "framework/maths/RandomUtis.h"

namespace cb {

namespace {

// Being a float, it keeps the division of whole-number columns from truncating: 5000 becomes 0.5,
// not 0.
constexpr float ratioOne = BattleConst::ratioOne;

/// What the draws made of a hit or heal.
struct Roll {
    // The defaults describe a plain hit, whose factors of 1 leave the product unchanged.
    int type = BattleConst::damage_normal;
    float luckFactor = 1;
    float critFactor = 1;
    bool killsOutright = false;
};

float draw() {
    return RandomUtis::getOneRandom(BattleFunc::battleRandomIndex);
}

float ratioOf(const AttributeExtendData& sheet, AttrId attrId) {
    return sheet.getOneAttr(attrId) / ratioOne;
}

// Toughness is taken off the chance before scaling: crit 3000 against toughness 1000 gives 0.2.
// The draw is made even when the chance is zero or below.
void rollCrit(Roll& roll, const AttributeExtendData& sheet, float toughness) {
    const float chance = (sheet.getOneAttr(BattleConst::attr_crit) - toughness) / ratioOne;
    if (draw() >= chance) return;
    roll.type = BattleConst::damage_baoji;
    roll.critFactor = ratioOf(sheet, BattleConst::attr_critDmg) + BattleFunc::critDamgeRatio;
}

Roll rollHit(const InstanceLogical& attacker, const InstanceLogical& defender) {
    const AttributeExtendData& sheet = *attacker.attrData;
    Roll roll;
    // The camp test comes first, so only player attackers use up this draw.
    if (attacker.camp == BattleConst::camp_player && draw() < ratioOf(sheet, BattleConst::attr_luck)) {
        roll.type = BattleConst::damage_luck;
        roll.luckFactor = BattleFunc::luckCritValue;
    }
    // A crit replaces the luck type but leaves luckFactor alone, so a hit that wins both draws is
    // shown as a crit and multiplied by both factors.
    rollCrit(roll, sheet, defender.attrData->getOneAttr(BattleConst::attr_toughness));
    // The draw stands before the monster test on purpose of order: swapped, the short circuit
    // would skip it for other defenders and shift all later draws.
    roll.killsOutright =
        draw() <= ratioOf(sheet, BattleConst::attr_seckill) && defender.lifeType == BattleConst::LIFE_MONSTER;
    return roll;
}

float attackOf(const InstanceLogical& attacker) {
    const bool isPlayer = attacker.camp == BattleConst::camp_player;
    const bool inCarnival = attacker.controler->gameMode == BattleConst::battle_game_mode_carnival;
    const float attack = isPlayer && inCarnival ? attacker.attrData->carnivalAttack
                                                : attacker.attrData->getOneAttr(BattleConst::attr_attack);

    // The sign picks the side that is boosted: 200 doubles the attack of players, -200 that of
    // everyone else. Values of 0 and 100 change nothing.
    const int debugPercent = isPlayer ? BattleDebugTool::superAttackRatio : -BattleDebugTool::superAttackRatio;
    return debugPercent > 0 && debugPercent != 100 ? attack * debugPercent / 100 : attack;
}

float dmgRatioBetween(const InstanceLogical& attacker, const InstanceLogical& defender) {
    return BattleFormulaTrigger::countDmgRatio(*attacker.attrData, *defender.attrData, defender.hp(), defender.maxHp());
}

// For such a defender, damage leaves the amount at 0, below its usual minimum of 1, yet the hit is
// still delivered.
bool isShieldedByFurvex(const InstanceLogical& defender) {
    const InstanceHero* car = defender.controler->mainHero;
    return defender.camp == BattleConst::camp_player && car && car->currentKillFurvexSchedule > 0;
}

/// What one layer of a hit is worth before the skill group's factor.
int plainDamage(const InstanceLogical& attacker, const InstanceLogical& defender, float fixed, float percent,
                const Roll& roll) {
    const float overDefence = attackOf(attacker) - defender.attrData->getOneAttr(BattleConst::attr_def);
    const float ratio = dmgRatioBetween(attacker, defender);
    // With attack 500, defence 200, percent 1.5, fixed 50, a crit factor of 2 and a ratio of 1.2,
    // this is (300 * 1.5 + 50) * 2 * 1.2 = 1200. Defence far above attack makes the product
    // negative, hence the floor at 0.
    return std::max(roundToInt(roll.luckFactor * (ratio * (roll.critFactor * (overDefence * percent + fixed)))), 0);
}

/// Lightning in the rain and blows on the frozen hit an enemy once more, past every event and draw.
void addElementalHits(InstanceLogical& attacker, InstanceLogical& defender, const SkillActionData& effect,
                      float damage) {
    if (defender.camp != BattleConst::camp_enemy) return;
    const BattleTicket battle = attacker.controler->ticket();
    const auto hitAgain = [&](const std::vector<int>& skillGroups, int type, int share) {
        // Checked anew for each extra hit, since the one before may have killed the defender or
        // ended the battle.
        if (battle.ended() || defender.hp() <= 0 || !contains(skillGroups, effect.skill->groupId)) return;
        // This goes straight to onBeHit, so it brings no lifesteal and leaves the recorded results
        // of the main hit as they are. A share of 3000 turns 1000 damage into 300.
        defender.onBeHit(&attacker, effect.skill.get(), &effect, {type, damage * share / ratioOne, &attacker});
    };

    if (attacker.rainSkill && !attacker.rainSkill->aoeArr.empty()) {
        hitAgain(BattleFunc::battlePowerSeriesGroupArray, BattleConst::damage_dianji,
                 BattleFunc::battleRainPowerExtDamageRate);
    }
    if (defender.checkHasOneBuff(BuffTrigger::buff_logical_bingdong)) {
        hitAgain(BattleFunc::battleBingDongSkillTriggerGroupArray, BattleConst::damage_bingdong,
                 BattleFunc::battleBingDongExtraDamageRatio);
    }
}

/// The attribute that a heal row [fixed, percent, source] takes its percent of.
float healMeasure(const InstanceLogical& healer, const InstanceLogical& target, const RowReader<int>& row) {
    // A row of any length other than three counts as source 0. An unknown source measures 0, which
    // leaves only the fixed part of the heal.
    switch (row.size() == 3 ? row[2] : 0) {
        case 0: return healer.attrData->getOneAttr(BattleConst::attr_attack);
        case 1: return healer.attrData->getOneAttr(BattleConst::attr_maxHp);
        case 2: return target.attrData->getOneAttr(BattleConst::attr_attack);
        case 3: return target.attrData->getOneAttr(BattleConst::attr_maxHp);
        default: return 0;
    }
}

/// Notes the result on both units, and gives it as its receiver sees it.
HitResult recordResult(InstanceLogical& giver, InstanceLogical& receiver, int type, float amount) {
    giver.tempUseValue = {type, amount, &receiver};
    // Each record names the other unit. The caller gets a copy, which stays the same if a later
    // hit overwrites the stored one.
    return receiver.tempBeUsedValue = {type, amount, &giver};
}

void spendOneShotAttrs(InstanceLogical& giver, InstanceLogical& receiver) {
    giver.attrData->clearTempAttr();
    receiver.attrData->clearTempAttr();
}

}  // namespace

void BattleFormulaTrigger::damage(InstanceLogical& attacker, InstanceLogical& defender, SkillActionData& effect,
                                  float fixed, float percent, const BattleBuffData* buff) {
    const BattleTicket battle = attacker.controler->ticket();
    const auto heldEffect = shared(&effect);
    // Noted before the blow lands, so that they are already in place if it kills.
    defender.diedSkillActionData = heldEffect;
    defender.diedSkillType = effect.skill->skillType;
    // The event runs before the roll, so attribute changes made by its listeners count for this
    // hit.
    ConditionTrigger::onOpportunityByInstance(ConditionTrigger::opportunity_checkDmgBefore, defender,
                                              {UnitList(&attacker), heldEffect, &attacker});
    if (battle.ended()) return;

    const int group = effect.skill->groupId;
    const Roll roll = rollHit(attacker, defender);
    float amount = 0;
    if (roll.killsOutright) {
        // An instant kill deals the full maximum hp and skips defence, layers and the shield.
        amount = defender.maxHp();
    } else if (!isShieldedByFurvex(defender)) {
        const int64_t layers = buff ? buff->layerNums : 1;
        // Layers multiply the rounded damage of one layer in 64 bits, then saturate: 3 layers of
        // 1200 give 3600.
        const int layered = saturate(plainDamage(attacker, defender, fixed, percent, roll) * layers);
        amount = std::max(layered * attacker.attrData->getSkillDmgAdd(group), 1.0f);
    }

    const bool isHighlighted = contains(BattleFunc::battleDamageYellowEffectArray, group);
    doDmgResult(attacker, defender, amount, isHighlighted ? BattleConst::damage_yellow : roll.type, effect, buff);
    if (!battle.ended()) addElementalHits(attacker, defender, effect, amount);
}

void BattleFormulaTrigger::dmgByAttr(InstanceLogical& attacker, InstanceLogical& defender, SkillActionData& effect,
                                     int source, AttrId attrId, const BattleBuffData* buff) {
    constexpr int fromAttacker = 1;
    // Attack, defence and crit play no part here, and there is no minimum of 1. An attribute of
    // 1000 at a ratio of 1.25 with 3 layers gives 3750.
    float amount = (source == fromAttacker ? attacker : defender).getAttrValue(attrId);
    amount *= dmgRatioBetween(attacker, defender);
    if (buff && buff->layerNums > 1) amount *= buff->layerNums;
    doDmgResult(attacker, defender, std::floor(amount), BattleConst::damage_normal, effect, buff);
}

void BattleFormulaTrigger::damageByRow(InstanceLogical& attacker, InstanceLogical& defender, SkillActionData& effect,
                                       const RowReader<int>& row, const BattleBuffData* buff) {
    if (!row.has(2)) return;
    // The attribute form needs a fourth column and a source other than 0. Otherwise [100, 15000]
    // becomes an attack hit with fixed 100 and factor 1.5.
    if (row.size() > 3 && row[2] != 0) {
        dmgByAttr(attacker, defender, effect, row[2], AttrId(row[3]), buff);
    } else {
        damage(attacker, defender, effect, row[0], row[1] / ratioOne, buff);
    }
}

float BattleFormulaTrigger::countDmgRatio(const AttributeExtendData& attacker, const AttributeExtendData& defender,
                                          float defenderHp, float defenderMaxHp) {
    const float bonus =
        attacker.getOneAttr(BattleConst::attr_damage) + attacker.getExtDmgAdd(defenderHp, defenderMaxHp);
    // A bonus of 3000 against a relief of 1000 gives 1.2. Relief that exceeds the bonus by
    // ratioOne or more brings the factor to 0.
    return std::max((bonus - defender.getOneAttr(BattleConst::attr_relief)) / ratioOne + 1, 0.0f);
}

void BattleFormulaTrigger::doDmgResult(InstanceLogical& attacker, InstanceLogical& defender, float damage,
                                       int damageType, SkillActionData& effect, const BattleBuffData* buff) {
    const BattleTicket battle = attacker.controler->ticket();
    const auto heldEffect = shared(&effect);
    // Recorded before the event, so its listeners can read the result from either unit.
    const HitResult hit = recordResult(attacker, defender, damageType, damage);
    ConditionTrigger::onOpportunityByInstance(ConditionTrigger::opportunity_checkDmgAfter, defender,
                                              {UnitList(&attacker), heldEffect, &attacker});
    if (battle.ended()) return;

    if (!buff && damageType != BattleConst::damage_miss) {
        const float lifesteal = ratioOf(*attacker.attrData, BattleConst::attr_xixue);
        if (lifesteal > 0) attacker.onXixue(std::floor(lifesteal * damage));
        if (battle.ended()) return;
    }
    // This copy keeps the skill alive through onBeHit even if the effect lets go of it meanwhile.
    const std::shared_ptr<BattleSkillData> skill = effect.skill;
    defender.onBeHit(&attacker, skill.get(), &effect, hit);
    // Cleared last, so the one-shot attributes still counted for the roll, the amount and the
    // lifesteal.
    if (!battle.ended()) spendOneShotAttrs(attacker, defender);
}

void BattleFormulaTrigger::trit(InstanceLogical& healer, InstanceLogical& target, BattleSkillData& skill,
                                SkillActionData& effect, int count) {
    const BattleTicket battle = healer.controler->ticket();
    const RowReader row = firstRow(effect.skillLogicalParams, "SkillEffect", effect.skillEffectId);
    if (!row.has(2)) return;

    Roll roll;
    // Heals pass no toughness, so the healer's full crit chance applies.
    rollCrit(roll, *healer.attrData, 0);
    // Both healing bonuses count twice, here and in `getTritValue`; heals are balanced for it.
    const float bonuses = (1 + ratioOf(*target.attrData, BattleConst::attr_betreated)) *
                          (1 + ratioOf(*healer.attrData, BattleConst::attr_treate));
    // A row of [50, 3000] with a measure of 1000 gives 1000 * 0.3 + 50 = 350.
    const float plain = healMeasure(healer, target, row) * row[1] / ratioOne + row[0];
    const float amount = plain * (roll.critFactor * count * bonuses * getTritValue(*healer.attrData, *target.attrData));

    target.onBeTrit(&healer, &skill, &effect, recordResult(healer, target, roll.type, amount));
    if (!battle.ended()) spendOneShotAttrs(healer, target);
}

// The two bonuses add up here, while trit also multiplies them: 1000 done and 2000 received give
// 1.3 here and 1.1 * 1.2 = 1.32 there, 1.716 together.
float BattleFormulaTrigger::getTritValue(const AttributeExtendData& healer, const AttributeExtendData& target) {
    return (healer.getOneAttr(BattleConst::attr_treate) + target.getOneAttr(BattleConst::attr_betreated)) / ratioOne +
           1;
}

float BattleFormulaTrigger::getTwoInstanceRad(const InstanceBasic& from, const InstanceBasic* to) {
    // The angle is 0 along positive x and grows towards positive z, where it reaches a quarter
    // turn. Height is ignored.
    return to ? std::atan2(to->pos.z - from.pos.z, to->pos.x - from.pos.x) : 0;
}

}  // namespace cb
