#pragma once

#include <cstdint>
#include <span>
#include <string>
#include <string_view>
#include <vector>

namespace cb {

using Bytes = std::vector<uint8_t>;
using ByteView = std::span<const uint8_t>;

inline ByteView bytesOf(std::string_view text) {
    return {reinterpret_cast<const uint8_t*>(text.data()), text.size()};
}

/// The bytes read as UTF-8. A malformed one becomes U+FFFD.
std::string textOf(ByteView bytes);

std::string toBase64(ByteView bytes);
/// White space is skipped. Throws `std::invalid_argument` for anything else that is not standard, padded Base64.
Bytes fromBase64(std::string_view text);

}  // namespace cb
