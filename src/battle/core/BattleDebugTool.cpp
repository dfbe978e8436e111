/*
 * Sets battle test switches by name, tells whether a role is selected for debugging, and prints
 * speed and role attributes. The switches are static, so they are shared by all tools and outlive
 * any one controller. `damicSetValue` writes them through a table of pointers, and
 * `checkIsDebugRole` reads the selected role from one of them. The export methods go from a camp's
 * list to single roles and use the attribute table loaded at construction.
 */
#include "battle/core/BattleDebugTool.h"

#include <fmt/format.h>

#include "battle/core/BattleControler.h"
#include "battle/core/BattleLogsManager.h"
#include "battle/units/castle/InstanceHomeHited.h"
#include "battle/units/motion/InstancePhysics.h"
#include "battle/units/roles/InstanceHero.h"
#include "engine/render/Gui.h"
#include "framework/config/ConfigManager.h"

namespace cb {

namespace {

enum DebugRole { Nobody = 0, Everybody = -1, PlayerSide = -2, EnemySide = -3 };

// Holds the addresses of the variables, so a write takes effect at once. A new switch needs a row
// here to be settable by name; the `bool` flags have none.
constexpr std::pair<std::string_view, int*> switches[] = {
    {"isInfiniteHp", &BattleDebugTool::isInfiniteHp},
    {"getExpProp", &BattleDebugTool::getExpProp},
    {"superAttackRatio", &BattleDebugTool::superAttackRatio},
    {"waveRefreshSpeed", &BattleDebugTool::waveRefreshSpeed},
    {"debugBattleSpeed", &BattleDebugTool::debugBattleSpeed},
    {"debugRoleId", &BattleDebugTool::debugRoleId},
    {"isNoHeroCd", &BattleDebugTool::isNoHeroCd},
    {"debugBulletHitArea", &BattleDebugTool::debugBulletHitArea},
    {"debugIsHideView", &BattleDebugTool::debugIsHideView},
    {"debugRandomSeed", &BattleDebugTool::debugRandomSeed},
    {"debugSkillId", &BattleDebugTool::debugSkillId},
    {"debugPassiveSkillId", &BattleDebugTool::debugPassiveSkillId},
    {"debugLevelId", &BattleDebugTool::debugLevelId},
    {"debugStageId", &BattleDebugTool::debugStageId},
    {"debugWaveId", &BattleDebugTool::debugWaveId},
    {"debugGameTime", &BattleDebugTool::debugGameTime},
    {"debugPassiveLevel", &BattleDebugTool::debugPassiveLevel},
    {"debugCarRotateValue", &BattleDebugTool::debugCarRotateValue},
    {"debugChooseSkill", &BattleDebugTool::debugChooseSkill},
};

// Anything that is not an `InstancePerformance` belongs to no camp here and gives false for either
// side.
bool isOfCamp(const InstanceBasic* role, int camp) {
    const auto* unit = dynamic_cast<const InstancePerformance*>(role);
    return unit && unit->camp == camp;
}

}  // namespace

void BattleDebugTool::damicSetValue(std::string_view key, int value) {
    for (const auto& [name, variable] : switches) {
        if (name != key) continue;
        *variable = value;
        return;
    }
    BattleLogsManager::battleError("there is no debug switch", key);
}

bool BattleDebugTool::checkIsDebugRole(const InstanceBasic* role) {
    // Comes before the switch, so a null role is refused even when everybody is selected.
    if (!role) return false;
    switch (debugRoleId) {
        case Nobody: return false;
        case Everybody: return true;
        case PlayerSide: return isOfCamp(role, BattleConst::camp_player);
        case EnemySide: return isOfCamp(role, BattleConst::camp_enemy);
        // Data ids are text, so a switch value of 1001 matches the id "1001" but not "01001".
        default: return role->dataId == std::to_string(debugRoleId);
    }
}

// Runs while the controller is still being constructed, so the pointer may be stored here but not
// used yet.
BattleDebugTool::BattleDebugTool(BattleControler* controler)
    : controler(controler), _attrCfgs(ConfigManager::GetAllCfgData("AttributeList")) {}

void BattleDebugTool::drawSpeedLabel() const {
    constexpr float fontSize = 20;
    constexpr Color black{0, 0, 0, 1};
    const InstanceHero* car = controler->mainHero;
    if (!isDebug || !car || !car->bindPhysics) return;

    // The buffer has no terminating zero, so the label is given pointer and size. Short text stays
    // inside the buffer object and needs no heap allocation on each draw.
    fmt::memory_buffer text;
    fmt::format_to(fmt::appender(text), "当前速度 :{:.1f}", glm::length(car->bindPhysics->velocity()));
    Gui::label({text.data(), text.size()}, fontSize, black);
}

void BattleDebugTool::startExportRoleInfo() const {
    BattleLogsManager::battleEcho("我方阵营数据:\n");
    BattleLogsManager::battleEcho("对方阵营数据:\n");
}

void BattleDebugTool::exportCampInfo(const RoleList& roles) const {
    walkForward(roles, [this](InstanceLogical* role) {
        if (!dynamic_cast<InstanceHomeHited*>(role)) exportOneRoleInfo(*role);
    });
}

void BattleDebugTool::exportOneRoleInfo(InstanceLogical& role) const {
    constexpr int onFirstLine = 5, perLine = 8;
    // A role whose configuration has no name is labelled "monster".
    const Json name = role.cfgData.find("name");
    std::string text = fmt::format("id:{},{},", role.dataId, name.isNull() ? "monster" : "name:" + name.asString());
    for (int i = 0; i < _attrCfgs.size(); ++i) {
        const std::string label = ConfigManager::GetTranslateByNative(_attrCfgs[i].find("AttributeName").asString());
        text += fmt::format("{}:{}, ", label, formatNumber(role.getAttrValue(AttrId(_attrCfgs.keyAt(i)))));
        if ((i + 1) % perLine == onFirstLine) text += '\n';
    }
    BattleLogsManager::battleEcho(text, "\n");
}

}  // namespace cb
