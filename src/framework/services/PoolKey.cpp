#include "framework/services/PoolKey.h"

#include <deque>
#include <unordered_map>

#include <fmt/format.h>

namespace cb {

namespace {

struct KeyTable {
    std::deque<std::string> texts{""};  ///< a deque, so that the views below stay valid
    std::unordered_map<std::string_view, uint32_t> indices{{"", 0}};
    /// From a key's index and a number to the key of both.
    std::unordered_map<uint64_t, PoolKey> numbered;
};

KeyTable& keyTable() {
    static auto& table = *new KeyTable;  // outlives every static that holds a key
    return table;
}

}  // namespace

PoolKey::PoolKey(std::string_view text) {
    KeyTable& table = keyTable();
    if (const auto known = table.indices.find(text); known != table.indices.end()) {
        _index = known->second;
        return;
    }
    _index = static_cast<uint32_t>(table.texts.size());
    table.indices.emplace(table.texts.emplace_back(text), _index);
}

PoolKey PoolKey::operator+(std::string_view suffix) const {
    fmt::memory_buffer text;
    text.append(toString());
    text.append(suffix);
    return std::string_view(text.data(), text.size());
}

PoolKey PoolKey::operator+(int suffix) const {
    const auto [entry, isNew] = keyTable().numbered.try_emplace(uint64_t{_index} << 32 | static_cast<uint32_t>(suffix));
    if (isNew) entry->second = *this + std::to_string(suffix);
    return entry->second;
}

const std::string& PoolKey::toString() const {
    return keyTable().texts[_index];
}

}  // namespace cb
