/*
 * Loads a drop table and draws from it in one of three ways: every row, each row by its own
 * chance, or one row by weight. initData must run first, since the draws rely on its filtered rows
 * and summed weights.
 */
#include "battle/world/drops/ConfigDropInstance.h"

#include "battle/core/RowReader.h"
#include "battle/world/Draws.h"
#include "framework/utils/TableUtils.h"

namespace cb {

void ConfigDropInstance::initData(const Json& cfg, std::string_view id) {
    ConfigBaseInstance::initData(cfg, id);
    dropRandomType = cfg.find("dropRandomType").asInt();
    dropData = TableUtils::turnJsonArrToIntArr2(cfg.find("dropData"));
    // Short rows go before the weights are summed, so that row.back() and the readers of kind and
    // id find their elements.
    std::erase_if(dropData, [&](const Row& row) { return !RowReader(row, "Drop", id).has(2); });
    _totalWeight = 0;
    for (const Row& row : dropData) _totalWeight += row.back();
}

bool ConfigDropInstance::rollChance(const Row& row) {
    return RandomUtis::getOneRandom(BattleTuning::battleRandomIndex) <
           static_cast<float>(row.back()) / BattleConst::ratioOne;
}

const ConfigDropInstance::Row* ConfigDropInstance::pickByWeight() const {
    // A threshold, not a place: a draw of exactly 1 reaches the whole weight, and then no row comes up.
    const int draw = drawBetween(0, _totalWeight);
    // With weights 30 and 70, a draw of 29 picks the first row and a draw of 30 the second.
    int sum = 0;
    for (const Row& row : dropData) {
        sum += row.back();
        if (sum > draw) return &row;
    }
    return nullptr;
}

void ConfigDropInstance::roll(FunctionRef<void(const Row&)> onHit) const {
    if (dropRandomType == ByWeight) {
        if (const Row* row = pickByWeight()) onHit(*row);
        return;
    }
    // By chance, each row has its own draw, so several rows may hit, or none.
    for (const Row& row : dropData) {
        if (dropRandomType == EveryRow || (dropRandomType == ByChance && rollChance(row))) onHit(row);
    }
}

}  // namespace cb
