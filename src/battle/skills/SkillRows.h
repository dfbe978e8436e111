#pragma once

#include <span>
#include <string_view>

#include "battle/core/BattleFwd.h"
#include "battle/core/BattleTicket.h"
#include "battle/core/RowReader.h"
#include "engine/core/Lists.h"
#include "framework/utils/TableUtils.h"

namespace cb {

// Table cells are parsed once and kept by `TableUtils`; records only look at them.
using IntRowsView = std::span<const IntArr1>;
using TextRowsView = std::span<const StrArr1>;

/// Fills `numbers`, keeping its storage, with what `resolve` makes of each level value.
template <class Resolve>
void resolveRows(TextRowsView levelValues, IntArr2& numbers, Resolve resolve) {
    numbers.resize(levelValues.size());
    for (size_t i = 0; i < levelValues.size(); ++i) {
        numbers[i].resize(levelValues[i].size());
        for (size_t j = 0; j < levelValues[i].size(); ++j) numbers[i][j] = resolve(levelValues[i][j]);
    }
}

/// For records made and dropped all along, which give their rows back with `giveBackRows`: takes rows for the level
/// values from the spare lists, each with room for its values where a spare row has it, where `numbers` has none of
/// its own, before they are resolved.
inline void takeSpareRows(TextRowsView levelValues, IntArr2& numbers) {
    if (numbers.capacity() == 0 && !levelValues.empty()) numbers = SpareLists<IntArr1>::take();
    while (numbers.size() < levelValues.size()) {
        numbers.push_back(SpareLists<int>::take(levelValues[numbers.size()].size()));
    }
}

/// Gives the storage of the rows and of their list to the spare lists, for rows resolved later.
inline void giveBackRows(IntArr2& rows) {
    for (IntArr1& row : rows) {
        if (row.capacity() > 0) SpareLists<int>::giveBack(row);
    }
    if (rows.capacity() > 0) SpareLists<IntArr1>::giveBack(rows);
}

/// The rows of a column; none when the table row lacks it.
IntRowsView intRowsOf(const Json& row, std::string_view column);
TextRowsView textRowsOf(const Json& row, std::string_view column);

/// The first of the rows of that table and id; without one, an empty row.
inline RowReader<int> firstRow(IntRowsView rows, std::string_view table, std::string_view id) {
    static const IntArr1 none;
    return {rows.empty() ? none : rows[0], table, id};
}

/// Visits the rows of that table and id that have enough cells, for as long as the battle lasts.
template <class Visitor>
void forEachRow(IntRowsView rows, int cells, std::string_view table, std::string_view id, BattleTicket battle,
                Visitor visit) {
    for (const IntArr1& row : rows) {
        if (RowReader(row, table, id).has(cells) && !battle.ended()) visit(row);
    }
}

/// Whether `id` is the decimal text of `number`: parameter rows can hold ids only as numbers.
bool isIdOf(std::string_view id, int number);
/// How conditions and ordering rules make a real value whole: toward zero, and infinity the smallest of all.
int truncateMeasure(float value);

/// Logs under "cfgError", once a run for each table, id and fault.
void reportFault(std::string_view table, std::string_view id, std::string_view fault);

}  // namespace cb
