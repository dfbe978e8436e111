#pragma once

#include <span>
#include <string_view>

#include "battle/core/BattleFwd.h"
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
        numbers[i].clear();
        for (const std::string& value : levelValues[i]) numbers[i].push_back(resolve(value));
    }
}

}  // namespace cb
