#pragma once

#include <memory>
#include <string>
#include <vector>

#include "battle/core/BattleFwd.h"
#include "engine/core/Json.h"
#include "engine/core/Math.h"
#include "engine/core/Object.h"

namespace cb {

struct SpriteMeshData;

/// A drop lying on the field. It has no view: its icon is a quad of the item renderer.
class InstanceItem : public Object {
public:
    explicit InstanceItem(BattleLogicalControler* controler) : controler(controler) {}

    /// Takes a drop row, whose second value is the item id.
    void initItemData(const std::vector<int>& data);
    Json getDropParam() const;
    /// The experience it gives, with the main car's bonus.
    int getDropExp() const;
    std::string getDropId() const;
    int getDropItemType() const { return dropItemType; }
    const std::string& getItemId() const { return itemId; }

    Vec3 pos;                 ///< battle units
    int radio = 0;            ///< pick-up radius, in battle units
    int protectFrame = 0;     ///< frames before it can be collected
    bool isCollider = false;  ///< the car has started to collect it
    bool isRevert = false;    ///< which way it bounces on landing
    int dropItemType = 0;
    std::vector<int> itemData;
    std::string itemId;
    std::shared_ptr<SpriteMeshData> meshData;
    BattleLogicalControler* controler;
};

}  // namespace cb
