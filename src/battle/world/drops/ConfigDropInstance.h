#pragma once

#include <vector>

#include "engine/core/FunctionRef.h"
#include "framework/config/ConfigBaseInstance.h"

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

    /// Passes on each row that comes up, before the draw for the next.
    void roll(FunctionRef<void(const Row&)> onHit) const;
    /// Whether a draw from the logic stream falls within the row's chance.
    static bool rollChance(const Row& row);
    /// One draw from the logic stream; null when no row has a weight, or when the draw reaches the whole weight.
    const Row* pickByWeight() const;

    int dropRandomType = 0;
    std::vector<Row> dropData;  ///< each has a kind and an id at least

private:
    int _totalWeight = 0;
};

}  // namespace cb
