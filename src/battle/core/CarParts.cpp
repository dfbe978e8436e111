/*
 * Shows and hides named parts of a car's model. The constructor finds the node they hang under;
 * after that an equipment piece leads to its config row, the row to skills, and a skill's start
 * rows to slots whose parts are switched by name. No record is kept of what was switched, so the
 * base set belongs before the equipment: applied later, it would overwrite the parts both touch.
 */
#include "battle/core/CarParts.h"

#include "battle/core/BattleFunc.h"
#include "battle/core/BattleLogsManager.h"
#include "battle/core/RowReader.h"
#include "battle/presentation/BattleRoleView.h"
#include "battle/units/roles/InstanceHero.h"
#include "engine/scene/SceneObject.h"
#include "view/wrappers/ViewTools.h"

namespace cb {

namespace {

// An "onStartExpand" row is [kind, _, slot, places in the slot's group that go the other way...].
constexpr std::string_view kindShowSlot = "4";
constexpr std::string_view kindHideSlot = "6";
constexpr std::string_view noSlot = "0";
constexpr int slotCell = 2;

}  // namespace

CarParts::CarParts(const InstanceHero& car) {
    const BattleRoleView* view = car.myView();
    if (view && view->currentAni->__cobject) _root = view->currentAni->__cobject->findPath("rotateCtn/zc03");
    if (!_root) BattleLogsManager::battleError("the car's model has no rotateCtn/zc03", car.viewName);
}

void CarParts::showBaseSet() const {
    // Hiding comes first, so a part in both lists ends up shown.
    setShown(BattleFunc::carInitHideSlot, false);
    setShown(BattleFunc::carInitShowSlot, true);
}

void CarParts::showEquipment(const Json& equipment) const {
    for (const Json piece : equipment) {
        const Json row = BattleFunc::instance().getCfgDatasByKey("Equip", piece.find("equipId").asString(),
                                                                 piece.find("quality").asString());
        for (const Json skill : row.find("equipSkill")) showSkill(skill[0].asString());
    }
}

void CarParts::showSkill(const std::string& skillId) const {
    for (const Json row : BattleFunc::instance().getCfgDatasByKey("Skill", skillId, "onStartExpand", true)) {
        const std::string kind = row[0].asString();
        if (kind == kindShowSlot || kind == kindHideSlot) switchSlot(row, kind == kindShowSlot);
    }
}

void CarParts::switchSlot(const Json& expandRow, bool isShown) const {
    const std::string slotId = expandRow[slotCell].asString();
    const auto slot = slotId == noSlot ? nullptr : BattleFunc::instance().getCarSlotInfo(slotId);
    if (!slot) return;

    // The parent is shown for a hiding row too, since the places listed in such a row turn single
    // parts on.
    if (slot->parent) setShown(*slot->parent, true);
    setShown(slot->slotNames, isShown);
    // The exceptions must follow the switch of the whole group. With parts a, b and c, a row of
    // kind "4" that lists place 2 shows a and c and hides b; kind "6" does the reverse.
    for (int cell = slotCell + 1; cell < expandRow.size(); ++cell) {
        // Places count from 1 in the table, so 2 means index 1; the error report carries the
        // index, not the place.
        const int index = expandRow[cell].asInt() - 1;
        if (const std::string* part = elementAt(slot->slotNames, index)) {
            setShown(*part, !isShown);
        } else {
            reportBadCell("CarSlotCfg", slotId, index);
        }
    }
}

void CarParts::setShown(std::span<const std::string> parts, bool isShown) const {
    for (const std::string& part : parts) setShown(part, isShown);
}

void CarParts::setShown(const std::string& part, bool isShown) const {
    // The constructor has already logged a missing root, so it is not logged again for each part.
    if (!_root) return;
    if (SceneObject* object = ViewTools::getChildByName(_root.get(), part, true)) {
        object->setActive(isShown);
    } else {
        BattleLogsManager::battleError("the car's model has no part", part);
    }
}

}  // namespace cb
