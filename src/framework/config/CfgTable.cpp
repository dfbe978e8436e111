/*
 * Turns the compact rows of a configuration table into objects keyed by column name. The
 * constructor picks out the parts of the node, and expand then converts one raw row, or a group of
 * them when the table has two keys.
 */
#include "framework/config/CfgTable.h"

#include "engine/core/Numbers.h"
#include "framework/config/ConfigManager.h"

namespace cb {

CfgTable::CfgTable(const Json& node)
    : columns(node.find("m")),
      rows(node.find("d")),
      hasArrayRows(node.find("t").asInt() == ConfigManager::streamType_DelHead),
      hasTwoKeys(!node.find("k").isNull()) {}

Json CfgTable::expand(std::string_view id, const Json& rawRow) const {
    if (!hasTwoKeys) return expandCells({id}, rawRow);
    Json subRows = Json::object();
    for (int i = 0; i < rawRow.size(); ++i) {
        const std::string secondKey = rawRow.keyAt(i);
        subRows.set(secondKey, expandCells({id, secondKey}, rawRow[i]));
    }
    return subRows;
}

Json CfgTable::expandCells(std::initializer_list<std::string_view> keys, const Json& cells) const {
    Json row = Json::object();
    int keyCount = 0;
    // The key values are not among the cells; they fill the first columns.
    for (const std::string_view key : keys) row.set(columns[keyCount++].asString(), key);

    for (int i = 0; i < cells.size(); ++i) {
        const Json cell = cells[i];
        // An empty text in an array row leaves its column out of the result.
        if (hasArrayRows && cell.isString() && cell.asString().empty()) continue;
        // With one key, array cell 0 belongs to column 1. In object rows the cell's key is a
        // column number counted from 1, so "3" means column 2.
        const int column = hasArrayRows ? keyCount + i : parseInt(cells.keyAt(i)).value_or(0) - 1;
        row.set(columns[column].asString(), cell);
    }
    return row;
}

}  // namespace cb
