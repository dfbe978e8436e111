/*
 * Turns a drop row into an item whose type and parameters come from the "Item" table, looked up by
 * the id that `initItemData` stores, so that call must come before the getters.
 */
#include "battle/units/field/InstanceItem.h"

#include "battle/core/BattleDebugTool.h"
#include "battle/core/BattleFunc.h"
#include "battle/core/BattleLogicalControler.h"
#include "battle/units/roles/InstanceHero.h"

namespace cb {

void InstanceItem::initItemData(const std::vector<int>& data) {
    itemData = data;
    itemId = std::to_string(elementOr(data, 1));
    dropItemType = BattleFunc::instance().getCfgDatasByKey("Item", itemId, "type").asInt();
}

Json InstanceItem::getDropParam() const {
    return BattleFunc::instance().getCfgDatasByKey("Item", itemId, "params");
}

int InstanceItem::getDropExp() const {
    const InstanceHero* car = controler->mainHero;
    const float bonus = car ? fromRatio(car->getAttrValue(BattleConst::attr_expadd)) : 0;
    const int exp = getDropParam()[0][0].asInt() * BattleDebugTool::getExpProp;
    return floorToInt((1 + bonus) * static_cast<float>(exp));
}

std::string InstanceItem::getDropId() const {
    return getDropParam()[0][0].asString();
}

}  // namespace cb
