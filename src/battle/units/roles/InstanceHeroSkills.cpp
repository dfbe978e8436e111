/*
 * Keeps the car's set of skills up to date while a battle runs. A skill that is gained is built
 * for its level, then either stored in place of those it supersedes or, if it is of the one-shot
 * kind, cast at once and not stored. Hit, follow and other skills live in separate places, and
 * each kind is replaced in its own way. Removal runs the other way round: the car parts that came
 * with the skill are hidden first, then the skill is cleared and taken off the list.
 */
#include "battle/core/BattleFunc.h"
#include "battle/core/BattleLogicalControler.h"
#include "battle/presentation/BattleRoleView.h"
#include "battle/presentation/RoleHealthBar.h"
#include "battle/skills/BattleSkillData.h"
#include "battle/units/roles/InstanceHero.h"
#include "engine/scene/SceneObject.h"
#include "framework/services/LogsManager.h"
#include "view/wrappers/ViewTools.h"

namespace cb {

namespace {

// The skill is cleared before it is erased, since the list may hold the last reference to it.
void dropSkill(InstanceLife::Skills& skills, const std::shared_ptr<BattleSkillData>& skill) {
    skill->clearSkill();
    eraseFirst(skills, skill);
}

}  // namespace

Json InstanceHero::getNormallSkillIds() {
    if (isCarnival()) return Json::array({std::to_string(sawSkillId)});
    return TableUtils::mergeJsonArr(InstanceLogical::getNormallSkillIds(),
                                    controler->battleData.find("skills").asArray());
}

// In the carnival the battle's own list is left out, so just the base class's passive skills
// remain.
Json InstanceHero::getPassiveSkills() {
    const Json gained = isCarnival() ? Json() : controler->battleData.find("passiveSkills").asArray();
    return TableUtils::mergeJsonArr(InstanceLogical::getPassiveSkills(), gained);
}

void InstanceHero::updateSkillCd() {
    InstanceLogical::updateSkillCd();
    if (!baseSkill) {
        if (!isShowcase()) LogsManager::echo("_没有baseSkill");
    } else if (hpBar) {
        // The bar shows the time already waited: with a cooldown of 120 and 30 left, it stands at
        // 90 of 120.
        const int cooldown = baseSkill->currentSkillMaxCd;
        hpBar->onEnergyChange(static_cast<float>(cooldown - baseSkill->leftSkillCd), static_cast<float>(cooldown));
    }
}

// Level n of a skill has the id skillId + (n - 1) * 100, so 60000 at level 3 becomes 60200. The
// groups are read from the row of skillId itself, not from that of the level.
void InstanceHero::insertOneSkill(int skillId, int skillNums) {
    constexpr int idsPerLevel = 100;
    const BattleTicket battle = controler->ticket();
    const Json row = BattleFunc::instance().getCfgDatas("Skill", std::to_string(skillId));
    LogsManager::echo("__插入一个技能", skillId, skillNums);
    if (skillNums == 0) {
        LogsManager::warn("插入了一个0级的技能", skillId);
        skillNums = 1;
    }
    if (battle.ended()) return;

    const auto skill = makeSkill(std::to_string(skillId + (skillNums - 1) * idsPerLevel));
    adoptIfBaseSkill(skill);
    if (skill->skillType != BattleConst::skill_kind_oncenormal) {
        keepSkill(skill, row.find("group").asInt(), row.find("superGroup").asInt());
    }
    if (!battle.ended()) runStartExpands(skill);
    if (!battle.ended() && skill->skillType == BattleConst::skill_kind_oncenormal) chooseAndCast(skill);
}

/// A skill takes the place of its own lower levels; an evolved one, whose group is its super group, of all that it
/// evolved from.
void InstanceHero::keepSkill(const std::shared_ptr<BattleSkillData>& skill, int group, int superGroup) {
    // A skill without a super group counts as its own. Then group 12 with super group 10 replaces
    // held skills of group 12 alone, while group 10 with super group 10 replaces every held one
    // under 10.
    if (superGroup == 0) superGroup = group;
    const auto isSuperseded = [&](const std::shared_ptr<BattleSkillData>& held) {
        return held->superGroupId == superGroup && (group == superGroup || held->groupId == group);
    };

    if (skill->skillType == BattleConst::skill_kind_hit) {
        if (const auto replaced = std::exchange(hitSkill, skill)) replaced->clearSkill();
    } else if (skill->skillType == BattleConst::skill_kind_follow) {
        const auto replaced = std::ranges::find_if(walkFollowSkillLists, isSuperseded);
        // The pointer is copied because a reference into the list would not survive the erasure.
        if (replaced != walkFollowSkillLists.end()) dropSkill(walkFollowSkillLists, std::shared_ptr(*replaced));
        initFollowMoveInfo(*skill);
        walkFollowSkillLists.push_back(skill);
    } else {
        // The carnival skips the replacement, so that several saws can be held side by side.
        if (!isCarnival()) {
            walkBackward(normalSkills, [&](const std::shared_ptr<BattleSkillData>& held) {
                if (isSuperseded(held)) dropSkill(normalSkills, held);
            });
            if (group == BattleFunc::battleRainSkillGroupId) rainSkill = skill;
        }
        normalSkills.push_back(skill);
    }
}

void InstanceHero::deleteOneSkill(int skillId, int skillNums) {
    LogsManager::echo("__删除一个技能", skillId, skillNums);
    const std::string id = std::to_string(skillId);
    const auto remove = [&](const std::shared_ptr<BattleSkillData>& skill) {
        deleteSkillHideExpand(*skill);
        dropSkill(normalSkills, skill);
    };
    // baseSkill is emptied before the removal, and the pointer handed over keeps the skill alive
    // until remove is done.
    if (baseSkill && baseSkill->skillId() == id) return remove(std::exchange(baseSkill, nullptr));
    walkBackward(normalSkills, [&](const std::shared_ptr<BattleSkillData>& held) {
        if (held->skillId() == id) remove(held);
    });
}

void InstanceHero::deleteSkillHideExpand(const BattleSkillData& skillData) {
    // A row that shows a part is [key, delay, "CarSlotCfg" id, place in that group from 1].
    for (const StrArr1& row : skillData.onStartExpandArr) {
        const auto parts = row.size() > 3 ? BattleFunc::instance().getCarSlotInfo(row[2]) : nullptr;
        SceneObject* model = modelNode();
        if (!parts || !model) continue;
        if (parts->parent) {
            SceneObject* holder = ViewTools::getChildTransForm(model->findPath("rotateCtn/zc03"), *parts->parent, true);
            if (holder) holder->setActive(false);
        }
        // Places count from 1, so "1" picks slotNames[0]; a place outside the group gives null and
        // hides nothing.
        const std::string* part = elementAt(parts->slotNames, TableUtils::getStringToInt(row[3]) - 1);
        if (part) _myView->showOrHideSlot(*part, false);
    }
}

bool InstanceHero::checkIsHandleAreaSkill() const {
    return energySkill && energySkill->isHandleAreaSkill;
}

}  // namespace cb
