#pragma once

#include <vector>

#include "framework/ConfigBaseInstance.h"

namespace cb {

/// A row of "Drop": a table of things to drop and the way they are drawn.
class ConfigDropInstance : public ConfigBaseInstance {
public:
    /// [kind, id, ..., chance in 1/10000 or weight]
    using Row = std::vector<int>;

    enum RandomType { EveryRow = 1, ByChance = 2, ByWeight = 3 };
    /// The kinds of row that are not items.
    enum Kind { Equipment = 11, NestedTable = 99 };

    void initData(const Json& cfg, std::string_view id) override;

    /// Whether a draw from the logic stream falls within the row's chance.
    static bool rollChance(const Row& row);
    /// One draw from the logic stream; null when no row has a weight.
    const Row* pickByWeight() const;

    int dropRandomType = 0;
    std::vector<Row> dropData;

private:
    int _totalWeight = 0;
};

}  // namespace cb
