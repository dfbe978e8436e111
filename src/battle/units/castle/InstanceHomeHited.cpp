/*
 * Gives a castle a hit box that is a unit of its own but keeps no health or buffs while it has an
 * owner. The data comes first, then the owner must be set before the part is placed, since placing
 * takes attributes, skills and position from it. From then on, health changes, buffs and control
 * bits are passed to the owner.
 */
#include "battle/units/castle/InstanceHomeHited.h"

#include "battle/core/BattleLogicalControler.h"
#include "battle/presentation/BattleRoleView.h"
#include "battle/units/castle/InstanceHome.h"
#include "battle/world/map/BattleLayerControler.h"

namespace cb {

InstanceHomeHited::InstanceHomeHited(BattleLogicalControler* controler) : InstanceLogical(controler) {
    lifeType = BattleConst::LIFE_HOME;
    classModel = BattleConst::model_homehied;
    lifeKind = BattleConst::role_kind_land;
    lifeSortKind = BattleConst::life_sort_home;
}

// Does not call the base: a part needs just its id and state here, and takes its attributes from
// the castle in initPosInfo.
void InstanceHomeHited::setData(Json data) {
    _data = std::move(data);
    dataId = _data.find("id").asString();
    useState = BattleConst::instance_use_normal;
    isCanMove = false;
}

void InstanceHomeHited::initPosInfo(const std::array<int, 5>& hitedPos, std::string_view viewTag) {
    if (!owner) return;
    const auto [dx, dy, dz, width, length] = hitedPos;
    // Whole-number halving: a width of 5 gives a half width of 2, while realSize keeps the full 5.
    const int halfWidth = width / 2;
    realSize = {static_cast<float>(width), static_cast<float>(length), 0};
    setCheckBoxSize(static_cast<float>(halfWidth), realSize[1]);

    attrData = owner->attrData;
    cfgData = owner->cfgData;
    normalSkills = owner->normalSkills;
    passiveSkills = owner->passiveSkills;

    // Built on the first placing only; a later call keeps the view and just adds it to the layer
    // and moves it again.
    if (!_myView) {
        _myView = std::make_shared<BattleRoleView>();
        _myView->setData(dataId, 1, 1, BattleConst::model_homehied, BattleRoleView::aniMode_spriteframe, viewTag);
    }
    controler->layerControler->a22->addChild(_myView);
    const PointExpand& castle = owner->pos;
    setPos(castle.x + static_cast<float>(dx), castle.y + static_cast<float>(dy), castle.z + static_cast<float>(dz));
}

/// The attribute sheet is the castle's, and must go on telling it of changes.
void InstanceHomeHited::onSetToCache() {
    // Let go before the base call, so that the base finds no sheet here to act on.
    attrData = nullptr;
    InstanceLogical::onSetToCache();
}

InstanceLife& InstanceHomeHited::whole() {
    if (owner) return *owner;
    return *this;
}

void InstanceHomeHited::changeHp(float value) {
    // Without an owner the change is dropped, as the part has no health of its own to lose.
    if (owner) owner->changeHp(value);
}

int InstanceHomeHited::ctrlBuffBit() const {
    return owner ? owner->ctrlBuffBit() : 0;
}

void InstanceHomeHited::setCtrlBuffBit(int bits) {
    if (owner) owner->setCtrlBuffBit(bits);
}

InstanceLife::BuffMap& InstanceHomeHited::buffInfo() {
    // A reference must be returned, so a part without an owner falls back on its own map.
    return owner ? owner->buffInfo() : InstanceLogical::buffInfo();
}

std::vector<BuffAttrDefine>& InstanceHomeHited::buffAttrInfo() {
    return owner ? owner->buffAttrInfo() : InstanceLogical::buffAttrInfo();
}

void InstanceHomeHited::insterOneBuff(std::shared_ptr<BattleBuffData> buff) {
    if (owner) owner->insterOneBuff(std::move(buff));
}

void InstanceHomeHited::clearOneBuff(std::shared_ptr<BattleBuffData> buff, int removeChance) {
    if (owner) owner->clearOneBuff(std::move(buff), removeChance);
}

}  // namespace cb
