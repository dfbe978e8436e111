#pragma once

#include <cstdint>

#include "framework/bytes/Bytes.h"

namespace cb {

class CRCTools {
public:
    /// The CRC-32 of the first `len` bytes, raised by 1,000,000,000 when it is below that, so that it always has the
    /// ten digits that version lists carry.
    static uint64_t GetCRC32(ByteView buffer, int len);
    static uint64_t GetCRC32(ByteView buffer);
};

}  // namespace cb
