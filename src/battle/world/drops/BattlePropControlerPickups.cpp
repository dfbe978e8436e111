/*
 * Finds what a car can reach and sends it on its way. checkItemHit runs the magnet, then sweeps
 * carnival panels, items, equipment and boxes; an item flies to the car before it takes effect,
 * equipment is counted at once, and a box hops away and casts its skill on landing. Things are
 * marked or leave their list before their effect starts, so a later sweep doesn't take them twice.
 * Effects can end the battle, so a battle ticket is tested before the work goes on.
 */
#include "battle/core/BattleLogicalControler.h"
#include "battle/core/BattleObjControler.h"
#include "battle/presentation/BattleTweenControler.h"
#include "battle/presentation/quads/BattleItemRenderControler.h"
#include "battle/skills/AttributeExtendData.h"
#include "battle/skills/ChooseTrigger.h"
#include "battle/units/field/InstanceCarnival.h"
#include "battle/units/field/InstanceEquip.h"
#include "battle/units/field/InstanceItem.h"
#include "battle/units/roles/InstanceEmpty.h"
#include "battle/units/roles/InstanceHeroExpand.h"
#include "battle/world/BattleGuideControler.h"
#include "battle/world/drops/BattlePropControler.h"
#include "battle/world/drops/ConfigDropInstance.h"
#include "battle/world/drops/InstanceBox.h"

namespace cb {
namespace {

// Goes with magnetFrames: a pull every 120 updates takes 2 off, so 10 seconds of magnet give 5
// pulls.
constexpr int magnetSeconds = 2;
constexpr int magnetFrames = 120;
constexpr int itemsForMagnetSound = 10;
constexpr float panelLeftBehind = 100000;
constexpr int boxHopFrames = 15;
constexpr float boxHopDistance = 30000;

/// The radii add up as squares, so the reach is shorter than their sum. Levels are balanced on that.
template <class Thing>
bool isWithinReach(const Thing& thing, Vec2 car, float reach) {
    const float dx = thing.pos.x - car.x;
    const float dz = thing.pos.z - car.y;
    const auto radius = static_cast<float>(thing.radio);
    // A reach of 300 and a radius of 400 touch below a distance of 500, not 700.
    return dx * dx + dz * dz < reach * reach + radius * radius;
}

/// Where a point is drawn, in world units.
template <class Point>
Vec2 viewPointOf(const Point& pos) {
    // Height counts as depth on the screen: y = 10 with z = 20 is drawn where y = 0 with z = 30
    // would be.
    return Vec2(pos.x, pos.y + pos.z) / unitsPerWorldUnit;
}

}  // namespace

float BattlePropControler::carAttr(AttrId id) const {
    return controler->mainHero->getAttrValue(id);
}

void BattlePropControler::checkExpandHeroItemHit() {
    const InstanceHero* escort = controler->guideControler->expandHero;
    // The escort gathers with the main car's reach, and stops once the main car is dead.
    if (escort && escort->hp() >= 0) checkItemHit(escort->pos);
}

void BattlePropControler::checkItemHit(const PointExpand& pos) {
    // The flag keeps a sweep from starting while doCitieEffect is still sending items off.
    if (controler->mainHero->hp() <= 0 || isInCitieEffect) return;
    const BattleTicket battle = controler->ticket();
    const Vec2 car{pos.x, pos.z};
    const float reach = carAttr(BattleConst::attr_propradio);
    // Stands before the isFrameDt test, so the magnet also counts on updates that skip the sweep.
    runMagnetTime();
    if (!controler->isFrameDt) return;

    if (controler->gameMode == BattleConst::battle_game_mode_carnival) takeCarnivalPanels(car);
    if (battle.ended()) return;
    collectItems(car, reach);
    collectEquipment(car, reach);
    knockBoxes(car, reach);
}

void BattlePropControler::runMagnetTime() {
    if (leftCiXiTime <= 0 || controler->updateCount % magnetFrames != 0) return;
    leftCiXiTime -= magnetSeconds;
    doCitieEffect();
}

void BattlePropControler::takeCarnivalPanels(Vec2 car) {
    walkBackward(controler->carnivalArray, [&](InstanceCarnival* panel) {
        const bool isTaken = panel->IsTouch(car.x, car.y) && !contains(carnivalList, panel->index);
        // A panel not taken stays until the car is 100000 past it: one at z = 50000 goes when the
        // car reaches 150000.
        if (!isTaken && panel->pos.z + panelLeftBehind > car.y) return;

        const BattleTicket battle = controler->ticket();
        if (isTaken) {
            carnivalList.push_back(panel->index);
            panel->AddAttribute();
        }
        if (battle.ended()) return;
        eraseFirst(controler->carnivalArray, panel);
        controler->objControler->destoryInstance(panel);
    });
}

void BattlePropControler::collectItems(Vec2 car, float reach) {
    const bool isFurvex = controler->mainHero->currentKillFurvexSchedule > 0;
    const float lootReach = isFurvex ? carAttr(BattleConst::attr_furvexpropradio) : reach;
    const bool leavesExp = controler->guideControler->expandGuideStep >= EscortStep::drivingIn;

    for (const auto& batch : controler->itemRenderControler->insItemDics) {
        for (const std::shared_ptr<InstanceItem>& item : batch) {
            // Counts down once per sweep, near or far: with protectFrame at 3, the item is passed
            // over twice and can be taken on the third sweep.
            if (!item || item->isCollider || --item->protectFrame > 0) continue;
            const bool isExp = item->dropItemType == BattleConst::battle_drop_type_exp;
            const bool isLoot = isExp || item->dropItemType == BattleConst::battle_drop_type_gift;
            if ((isExp && leavesExp) || !isWithinReach(*item, car, isLoot ? lootReach : reach)) continue;

            StartItemTweenEffect(*item);
            if (item->dropItemType == BattleConst::battle_drop_type_magnet) break;
        }
    }
}

void BattlePropControler::StartItemTweenEffect(InstanceItem& item) {
    // Set before the flight, so neither a sweep nor the magnet sends the item twice. Without mesh
    // data it stays marked, with no flight and no effect from here.
    item.isCollider = true;
    if (!item.meshData) return;
    controler->itemRenderControler->AddQuadTween(item.meshData->rootIndex, item.meshData->id,
                                                 {viewPointOf(item.pos), 0}, item.isRevert,
                                                 {this, &BattlePropControler::doGetItemEffect}, &item);
}

void BattlePropControler::doCitieEffect() {
    isInCitieEffect = true;
    int pulled = 0;
    controler->itemRenderControler->forEachItem([&](const std::shared_ptr<InstanceItem>& item) {
        if (item->isCollider || item->dropItemType != BattleConst::battle_drop_type_exp) return;
        StartItemTweenEffect(*item);
        ++pulled;
    });
    if (pulled >= itemsForMagnetSound) controler->playSound(SoundConst::citie_xishou);
    isInCitieEffect = false;
}

void BattlePropControler::collectEquipment(Vec2 car, float reach) {
    walkBackward(controler->_equipArr, [&](InstanceEquip* equip) {
        if (!equip->checkIsUsing() || !isWithinReach(*equip, car, reach)) return;
        eraseFirst(controler->_equipArr, equip);
        EquipAnimationDropEffect(equip);
    });
}

void BattlePropControler::EquipAnimationDropEffect(InstanceEquip* equip) {
    // Read before the equipment is destroyed. Picking up 3 and then 2 of one id and quality leaves
    // a count of 5.
    dropEquipDics[equip->itemId][equip->getQuality()] += equip->getCount();
    controler->objControler->destoryInstance(equip);
}

Json BattlePropControler::GetDropEquipJsonArray() const {
    Json equips = Json::array();
    // For id "7", counts of 5 at quality 2 and 1 at quality 3 give [[11, "7", 2, 5], [11, "7", 3,
    // 1]].
    for (const auto& [id, counts] : dropEquipDics) {
        for (const auto& [quality, count] : counts) {
            equips.push(Json::array({int{ConfigDropInstance::Equipment}, id, quality, count}));
        }
    }
    return equips;
}

void BattlePropControler::knockBoxes(Vec2 car, float reach) {
    walkBackward(controler->_boxItemArr, [&](InstanceBox* box) {
        if (!box->checkIsUsing() || box->GetItemType() == BattleConst::battle_drop_type_skillTrigger) return;
        if (!isWithinReach(*box, car, reach)) return;
        eraseFirst(controler->_boxItemArr, box);
        PlayBoxDropEffect(box);
    });
}

void BattlePropControler::PlayBoxDropEffect(InstanceBox* box) {
    // The direction is taken as drawn, with y folded into z, and so is the landing point: a box
    // drawn straight above the car keeps its x and lands 30000 beyond its y + z. A box drawn right
    // on the car gets no direction and hops in place.
    const Vec2 hop = boxHopDistance * normalizedOrZero(viewPointOf(box->pos) - viewPointOf(controler->mainHero->pos));
    controler->tweenControler->setOneTween(
        boxHopFrames, box, {.x = box->pos.x + hop.x, .z = box->pos.y + box->pos.z + hop.y}, BattleConst::TWEEN_CURVE,
        {this, &BattlePropControler::boxTweenBack}, this, box);
}

void BattlePropControler::boxTweenBack(const Value& box) {
    auto* landed = box.as<InstanceBox>();
    // A box no longer in use when the tween ends is left alone, so it isn't destroyed twice.
    if (!landed || !landed->checkIsUsing()) return;

    const BattleTicket battle = controler->ticket();
    if (!battle.ended()) landed->doBoxHitEffect();
    // Comes before the box is destroyed, as its drop id and place are read here. If the battle has
    // ended, the cast is skipped and the box is still destroyed.
    if (!battle.ended()) itemGiveOutSkill(landed->getDropId(), landed->pos.x, landed->pos.y, landed->pos.z);
    controler->objControler->destoryInstance(landed);
}

void BattlePropControler::BoxGiveOutSkill(InstanceBox* box) {
    // Fails for a box already set off, so its skill is cast once.
    if (!eraseFirst(controler->_boxItemArr, box)) return;
    // Copied while the box still holds them; it is destroyed before the cast.
    const std::string skillId = box->getDropId();
    const PointExpand spot = box->pos;
    controler->objControler->destoryInstance(box);
    itemGiveOutSkill(skillId, spot.x, spot.y, spot.z);
}

void BattlePropControler::itemGiveOutSkill(const std::string& skillId, float x, float y, float z) {
    const BattleTicket battle = controler->ticket();
    // One caster serves these casts in turn, so its place and attack are set afresh each time,
    // before the skill is made from it.
    InstanceEmpty& caster = *controler->emptyInstance1;
    caster.setPos(x, y, z);
    caster.attrData->setFinalAttr(BattleConst::attr_attack, toInt(carAttr(BattleConst::attr_attack)));
    const auto skill = controler->objControler->createSkillData(skillId, 1, caster, BattleConst::skill_kind_noraml);
    if (battle.ended()) return;
    ChooseTrigger::_initSkillChoose(caster, *skill);
    caster.giveOutSkill(skill);
}

}  // namespace cb
