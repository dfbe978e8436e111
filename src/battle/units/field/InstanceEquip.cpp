/*
 * Holds a dropped piece of equipment and reads its id, quality and count from the drop row through
 * elementOr, so a short row is allowed.
 */
#include "battle/units/field/InstanceEquip.h"

#include "engine/core/Lists.h"

namespace cb {

InstanceEquip::InstanceEquip(BattleLogicalControler* controler) : InstanceBasic(controler) {
    classModel = BattleConst::model_equip;
}

void InstanceEquip::initItemData(const std::vector<int>& data) {
    itemData = data;
    itemId = std::to_string(elementOr(data, 1));
}

int InstanceEquip::getQuality() const {
    return elementOr(itemData, 2);
}

int InstanceEquip::getCount() const {
    return elementOr(itemData, 3);
}

}  // namespace cb
