/*
 * Computes CRC-32 checksums with zlib and lifts small ones to ten digits.
 */
#include "framework/bytes/CRCTools.h"

#include <zlib.h>

namespace cb {

uint64_t CRCTools::GetCRC32(ByteView buffer, int len) {
    // A negative length counts as 0, an excessive one as the whole buffer.
    return GetCRC32(buffer.first(std::clamp<std::ptrdiff_t>(len, 0, std::ssize(buffer))));
}

uint64_t CRCTools::GetCRC32(ByteView buffer) {
    constexpr uint64_t smallestWithTenDigits = 1'000'000'000;
    const uint64_t crc = crc32_z(0, buffer.data(), buffer.size());
    // For example, 123 becomes 1,000,000,123.
    return crc < smallestWithTenDigits ? crc + smallestWithTenDigits : crc;
}

}  // namespace cb
