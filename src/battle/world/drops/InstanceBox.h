#pragma once

#include <string>
#include <vector>

#include "battle/units/layers/InstanceBasic.h"

namespace cb {

/// A box on the field: a wood box, which is knocked away and bursts, or one that an area effect sets off.
class InstanceBox : public InstanceBasic {
public:
    explicit InstanceBox(BattleLogicalControler* controler);

    void initItemData(const std::vector<int>& data);
    /// The "params" of its "Item" row: [[skill id], [drop id of the contents], [view scale]].
    Json getDropParam() const;
    /// The id of its skill.
    std::string getDropId() const;
    int GetItemType() const { return _itemType; }
    /// Opens the box: it leaves the field, fades, and drops one row of its contents.
    void doBoxHitEffect();

    std::vector<int> itemData;  ///< the drop row that made it
    std::string itemId;
    int radio = 0;  ///< pickup radius
    std::vector<int> useSpecialLists;

private:
    int _itemType = 0;
};

}  // namespace cb
