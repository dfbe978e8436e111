#pragma once

#include <cstdint>
#include <functional>
#include <string>
#include <string_view>

namespace cb {

/// The name of a pool, resolved to a number. Making one from a text hashes that text, so code that runs every frame
/// keeps its keys. Keys stay valid across restarts, and may be made during static initialisation.
class PoolKey {
public:
    /// The key of the empty text.
    PoolKey() = default;
    PoolKey(std::string_view text);
    PoolKey(const std::string& text) : PoolKey(std::string_view(text)) {}
    PoolKey(const char* text) : PoolKey(std::string_view(text)) {}

    /// The key of this text followed by another, or by a decimal number. Allocates only the first time.
    PoolKey operator+(std::string_view suffix) const;
    PoolKey operator+(int suffix) const;

    const std::string& toString() const;
    /// Small, and different for each text.
    uint32_t index() const { return _index; }
    bool operator==(const PoolKey&) const = default;

private:
    uint32_t _index = 0;
};

}  // namespace cb

template <>
struct std::hash<cb::PoolKey> {
    size_t operator()(cb::PoolKey key) const noexcept { return key.index(); }
};
