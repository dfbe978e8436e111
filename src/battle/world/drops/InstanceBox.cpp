/*
 * Keeps the drop row a box was made from and looks up its item settings when they are needed.
 * Opening it takes the box out of play, fades its view and rolls the contents table for what is
 * left in its place.
 */
#include "battle/world/drops/InstanceBox.h"

#include "battle/core/BattleFunc.h"
#include "battle/core/BattleLogicalControler.h"
#include "battle/core/BattleObjControler.h"
#include "battle/presentation/BattleRoleView.h"
#include "battle/world/drops/BattlePropControler.h"
#include "battle/world/drops/ConfigDropInstance.h"
#include "engine/scene/SceneObject.h"
#include "view/color/ShaderTools.h"

namespace cb {
namespace {

constexpr int fadeFrames = 8;
constexpr int fadeDelayFrames = 5;
/// The contents lie there for a moment, to be seen before they are collected.
constexpr int contentsProtectFrames = 100;

}  // namespace

InstanceBox::InstanceBox(BattleLogicalControler* controler) : InstanceBasic(controler) {
    classModel = BattleConst::model_box;
}

void InstanceBox::initItemData(const std::vector<int>& data) {
    useSpecialLists.clear();
    itemData = data;
    // The second element of the drop row is the item id; getDropParam looks up by it, so this must
    // run before the box is opened.
    itemId = std::to_string(elementOr(data, 1));
    _itemType = BattleFunc::instance().getCfgDatasByKey("Item", itemId, "type").asInt();
}

Json InstanceBox::getDropParam() const {
    return BattleFunc::instance().getCfgDatasByKey("Item", itemId, "params");
}

std::string InstanceBox::getDropId() const {
    return getDropParam()[0][0].asString();
}

void InstanceBox::doBoxHitEffect() {
    // Off the list first, so that the box is no longer found there while it fades.
    eraseFirst(controler->_boxItemArr, this);
    if (_myView) ShaderTools::setObjAlphaTween(_myView->__cobject.get(), fadeFrames, 1, 0, true, fadeDelayFrames);

    const auto contents = BattlePropControler::dropTable(getDropParam()[1][0].asString());
    const ConfigDropInstance::Row* lastHit = nullptr;
    // A roll may pass on several rows and each hit replaces the one before: if rows 1 and 3 hit,
    // row 3 is dropped. The pointer stays good because contents holds the table.
    contents->roll([&](const ConfigDropInstance::Row& row) { lastHit = &row; });
    if (lastHit) controler->objControler->createOneDropItem(*lastHit, pos.x, pos.z, contentsProtectFrames);
}

}  // namespace cb
