#pragma once

#include <string>
#include <vector>

#include "battle/units/layers/InstanceBasic.h"

namespace cb {

/// A piece of equipment lying on the field.
class InstanceEquip : public InstanceBasic {
public:
    explicit InstanceEquip(BattleLogicalControler* controler);

    /// Takes a drop row: [_, equipment id, quality, count].
    void initItemData(const std::vector<int>& data);
    int getQuality() const;
    int getCount() const;
    const std::string& getEquipId() const { return itemId; }

    std::vector<int> itemData;
    std::string itemId;
    int radio = 0;  ///< pick-up radius, in battle units
};

}  // namespace cb
