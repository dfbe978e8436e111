/*
 * Reads one formation rule and steps through its shapes. SetData loads the row, each
 * RefreshGraphicId picks the shape to use next, and the column getters then look that shape up by
 * graphicId, so they need a successful refresh first.
 */
#include "battle/world/waves/FormationRuleData.h"

#include "battle/core/BattleFunc.h"
#include "battle/core/BattleLogicalControler.h"
#include "battle/world/Draws.h"
#include "framework/services/LogsManager.h"

namespace cb {
namespace {

/// Weak devices get a share of each large formation.
int thinned(int count) {
    // Element 0 is the share in parts of ratioOne, element 1 the largest count left alone. With a
    // share of one half and a threshold of 10, 10 stays 10 while 15 becomes 8, rounded up.
    const std::vector<int>& ratioAndThreshold = BattleFunc::battleShowViewRatio;
    if (ratioAndThreshold.size() < 2 || count <= ratioAndThreshold[1]) return count;
    return ceilToInt(static_cast<double>(count) * ratioAndThreshold[0] / BattleConst::ratioOne);
}

}  // namespace

void FormationRuleData::SetData(int wave, int rule, BattleLogicalControler* battle) {
    controler = battle;
    waveId = wave;
    ruleId = rule;

    const Json row = BattleFunc::instance().getCfgDatas("FormationRule", std::to_string(rule));
    lists = TableUtils::turnJsonArrToIntArr1(row.find("lists"));
    randomLists = TableUtils::turnJsonArrToIntArr1(row.find("random"));
    monsterId = row.find("monsterId").asInt();
    initNum = row.find("initNum").asInt();
    if (controler->hideViewLevel == BattleConst::hide_view_level_lessmonster) initNum = thinned(initNum);
    // Clamping comes after thinning, so the limit applies to the number really spawned. A negative
    // count becomes 0.
    initNum = std::clamp(initNum, 0, maxMadeAtOnce);
}

bool FormationRuleData::RefreshGraphicId() {
    if (index >= std::ssize(lists)) index = 0;
    // Lists of {5, 0, 7} give 5, a random shape, 7, then 5 again.
    graphicId = elementOr(lists, index++);
    if (graphicId != 0) return true;

    if (lists.empty() || randomLists.empty()) {
        LogsManager::errorTag("cfgError", "FormationRule has no shape to use:", ruleId);
        return false;
    }
    graphicId = randomLists[drawIndex(static_cast<int>(randomLists.size()), BattleFunc::battleViewRandomIndex)];
    return true;
}

int FormationRuleData::GetGraphicType() const {
    // This column alone is read with ignoreError off; the others may be absent from a row.
    return graphicColumn("type", false).asInt();
}

Json FormationRuleData::GetGraphicParams() const {
    return graphicColumn("params", true);
}

bool FormationRuleData::GetGraphicIsFixed() const {
    return graphicColumn("isfixed", true).asInt() == 1;
}

Json FormationRuleData::GetGraphicMinParam() const {
    return graphicColumn("min", true);
}

int FormationRuleData::GetGraphicIsRandom() const {
    return graphicColumn("surroundType", true).asInt();
}

Json FormationRuleData::graphicColumn(std::string_view column, bool ignoreError) const {
    return BattleFunc::instance().getCfgDatasByKey("FormationGraphic", std::to_string(graphicId), column, ignoreError);
}

}  // namespace cb
