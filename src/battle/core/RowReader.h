#pragma once

#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/Numbers.h"

namespace cb {

/// Logs under "cfgError", once a run for each table, id and cell.
void reportBadCell(std::string_view table, std::string_view id, int index);

/// Reads the cells of one row of numbers or texts from a table. A cell that is not there is logged and reads as 0 or
/// "". Cells that may be left out are read with `elementOr` instead. Refers to its arguments: keep it local.
template <class T>
class RowReader {
public:
    RowReader(const std::vector<T>& cells, std::string_view table, std::string_view id)
        : _cells(cells), _table(table), _id(id) {}

    int size() const { return static_cast<int>(_cells.size()); }

    /// False, and logged, when the row has fewer cells.
    bool has(int count) const {
        if (count > size()) reportBadCell(_table, _id, size());
        return count <= size();
    }

    const T& operator[](int index) const {
        static const T missing{};
        if (index >= 0 && index < size()) return _cells[index];
        reportBadCell(_table, _id, index);
        return missing;
    }

    /// A text cell as a whole number; one that is none is logged and reads as 0.
    int number(int index) const {
        const std::optional<int> value = parseInt((*this)[index]);
        if (!value) reportBadCell(_table, _id, index);
        return value.value_or(0);
    }

private:
    std::span<const T> _cells;
    std::string_view _table;
    std::string_view _id;
};

}  // namespace cb
