#include "battle/skills/SkillExpandTrigger.h"

#include "battle/core/BattleFunc.h"
#include "battle/core/BattleLogicalControler.h"
#include "battle/presentation/BattleRoleView.h"
#include "battle/skills/BattleSkillData.h"
#include "battle/units/effects/InstanceBullet.h"
#include "battle/units/roles/InstanceHero.h"
#include "engine/scene/SceneObject.h"
#include "framework/services/LogsManager.h"
#include "view/color/ShaderTools.h"

namespace cb {

namespace {

/// What every handler of a skill row is told.
struct ExpandUse {
    InstanceLogical& unit;
    BattleSkillData& skill;
    const StrArr1& cells;
    const RoleList* targets;
    RowReader<std::string> row{cells, "expand", skill.skillId()};

    int frames(int index) const { return BattleFunc::turnMinisecondToframe(row.number(index)); }
};

/// The row as the argument of a delayed call. Always the same box, by which its pending calls are found.
Value boxed(const StrArr1& row) {
    static OrderedMap<const StrArr1*, Value> boxes;
    Value& box = boxes[&row];
    // After a restart, another row may lie at the same address.
    if (const StrArr1* known = box.unbox<StrArr1>(); !known || *known != row) box = Value::box(row);
    return box;
}

/// A line effect, which shows nothing.
void skillExpand_1(const ExpandUse& use) {
    if (!use.targets) LogsManager::warn("连线特效没有目标,skill:", use.skill.skillId());
}

/// A sound: [key, delay, name, times, interval].
void skillExpand_3(const ExpandUse& use) {
    if (!use.row.has(4)) return;
    BattleLogicalControler& controler = *use.unit.controler;
    const int delay = use.frames(1);
    const int times = use.row.number(3);
    if (times <= 0) {
        controler.setCallBack(delay, {&controler, &BattleLogicalControler::playSoundByParams}, &use.unit,
                              boxed(use.cells));
        return;
    }
    if (use.row.size() < 5) return LogsManager::errorTag("soundExpandError", "参数长度错误,小于5了", use.row[2]);

    const CommonCallBack1 play{&use.unit, &InstanceLogical::lastPlaySound};
    controler.clearCallBack(&use.unit, play, boxed(use.cells));
    controler.setLastCallBack(delay, use.frames(4), times, play, &use.unit, boxed(use.cells));
}

/// The row is [key, delay, slot group, part, part, ...]: those parts get the state, and the group's others do not.
void switchCarParts(const ExpandUse& use, bool state) {
    if (!use.row.has(3) || use.row[2] == "0") return;
    const auto group = BattleFunc::instance().getCarSlotInfo(use.row[2]);
    const std::shared_ptr<BattleRoleView> view = use.unit._myView;
    if (!group || !view) return;
    if (group->parent) view->showOrHideSlot(*group->parent, true);

    // The call owns a copy of the row: the row array may be gone when it comes.
    const auto apply = [view, group, state, cells = use.cells, groupId = use.row[2]](const Value&) {
        for (const std::string& name : group->slotNames) view->showOrHideSlot(name, !state);
        for (const std::string& number : std::span(cells).subspan(3)) {
            if (const std::string* name = elementAt(group->slotNames, parseLong(number).value_or(0) - 1)) {
                view->showOrHideSlot(*name, state);
            } else {
                reportFault("CarSlotCfg", groupId, "has no part " + number);
            }
        }
    };
    use.unit.controler->setCallBack(use.frames(1), apply, &use.unit);
}

void skillExpand_4(const ExpandUse& use) {
    switchCarParts(use, false);
}

/// Knock-back: [key, force]. A target that cannot walk spares all those after it.
void skillExpand_5(const ExpandUse& use) {
    if (!use.targets || !use.row.has(2)) return;
    const float force = static_cast<float>(use.row.number(1)) / BattleConst::ratioOne;
    for (InstanceLogical* target : *use.targets) {
        if (target->cachePhysicsSpeed == 0) return;
        target->onHitedBack(&use.unit, force);
    }
}

void skillExpand_6(const ExpandUse& use) {
    switchCarParts(use, true);
}

/// Switches a car's bumper.
void skillExpand_7(const ExpandUse& use) {
    auto* car = dynamic_cast<InstanceHero*>(&use.unit);
    if (car && use.row.has(2)) car->setColliderVisible(use.row[1] == "1");
}

const OrderedMap<int, void (*)(const ExpandUse&)> skillExpandToFunction = {
    {1, skillExpand_1}, {3, skillExpand_3}, {4, skillExpand_4},
    {5, skillExpand_5}, {6, skillExpand_6}, {7, skillExpand_7},
};

}  // namespace

int SkillExpandTrigger::keyOf(const StrArr1& row) {
    return row.empty() ? 0 : parseInt(row[0]).value_or(0);
}

void SkillExpandTrigger::onCheckExpand(InstanceLogical& unit, BattleSkillData& skill, TextRowsView rows,
                                       const RoleList* targets) {
    const BattleTicket battle = unit.controler->ticket();
    for (const StrArr1& row : rows) {
        const auto handler = skillExpandToFunction.valueOr(keyOf(row));
        if (handler && !battle.ended()) handler({unit, skill, row, targets});
    }
}

void SkillExpandTrigger::onBulletExpand(InstanceLogical& /*owner*/, InstanceBullet& bullet, TextRowsView rows) {
    if (BattleRoleView* view = bullet.myView()) applyBulletColorExpand(*view, rows);
}

void SkillExpandTrigger::applyBulletColorExpand(BattleRoleView& view, TextRowsView rows) {
    for (const StrArr1& row : rows) {
        SceneObject* model = view.currentAni->__cobject.get();
        if (model && keyOf(row) == BULLET_SETCOLOR) applyOneViewColor(*model, row);
    }
}

void SkillExpandTrigger::applyOneViewColor(SceneObject& object, const StrArr1& row) {
    std::array<float, ShaderTools::transformLength> transform{};
    const RowReader cells(row, "expand", object.name());
    if (!cells.has(1 + transform.size())) return;
    for (int i = 0; i < std::ssize(transform); ++i) transform[i] = cells.number(i + 1) / 255.0f;
    ShaderTools::setImageColor(&object, transform);
}

}  // namespace cb
