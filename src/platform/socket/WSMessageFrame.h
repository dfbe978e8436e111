#pragma once

#include <cstdint>
#include <string_view>

#include "engine/core/Strings.h"
#include "framework/bytes/Bytes.h"

namespace cb {

/// A message to or from the game server: a little-endian header and, for the two encrypted types, the unique request
/// id and the Base64 text of the AES-encrypted message.
struct WSMessageFrame {
    static constexpr uint8_t MESSAGE_FIX_ENC_NO_COMPRESS = 0x0B;
    static constexpr uint8_t MESSAGE_DYNAMIC_ENC_NO_COMPRESS = 0x0C;
    static constexpr uint8_t MESSAGE_NO_ENC = 0x20;
    static constexpr size_t headerSize = 14;

    uint8_t type = MESSAGE_FIX_ENC_NO_COMPRESS;
    uint32_t opcode = 0;
    /// The two lengths are the caller's word: servers rely on their being sent as given.
    uint32_t len = 0;
    uint32_t requestId = 0;
    uint8_t uniqueReqIdLen = 0;
    OptionalText uniqueReqId;
    /// Of a decoded frame: "" for a type that is not encrypted, and null for an empty payload.
    OptionalText message;

    bool isEncrypted() const { return type == MESSAGE_FIX_ENC_NO_COMPRESS || type == MESSAGE_DYNAMIC_ENC_NO_COMPRESS; }

    /// Both throw `std::invalid_argument` for a bad key, and for what is no valid frame.
    Bytes encode(std::string_view key) const;
    static WSMessageFrame decode(ByteView bytes, std::string_view key);
};

}  // namespace cb
