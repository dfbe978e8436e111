#pragma once

#include <string_view>

#include "engine/core/Json.h"

namespace cb {

/// One table as the configuration file holds it.
struct CfgTable {
    explicit CfgTable(const Json& node);

    /// The raw row as an object by column name; in a two-key table, an object of those by second key.
    /// Its values are the file's own nodes.
    Json expand(std::string_view id, const Json& rawRow) const;

    Json columns;  ///< their names, those of the key or keys first
    Json rows;     ///< raw, by id
    bool hasArrayRows;
    bool hasTwoKeys;

private:
    Json expandCells(std::initializer_list<std::string_view> keys, const Json& cells) const;
};

}  // namespace cb
