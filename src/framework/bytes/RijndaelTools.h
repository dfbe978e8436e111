#pragma once

#include <optional>
#include <string_view>

#include "engine/core/Object.h"
#include "engine/core/Strings.h"
#include "framework/bytes/Bytes.h"

namespace cb {

/// AES, with keys of 16, 24 or 32 bytes. A wrong length, wrong padding or broken Base64 throws
/// `std::invalid_argument`.
class RijndaelTools : public Object {
public:
    /// ECB with PKCS#7 padding, as Base64. An empty text gives nothing.
    static OptionalText AesEncrypt(std::string_view str, std::string_view key);
    static std::optional<Bytes> AesEncryptToByte(std::string_view str, std::string_view key);
    static OptionalText AesDecrypt(std::string_view str, std::string_view key);

    /// CBC without padding: lengths are multiples of 16, and every call starts from `iv` again.
    RijndaelTools(Bytes key, Bytes iv);

    Bytes Encrypt(ByteView inputByteArray) const;
    /// Gives every plain byte, whatever `originalLength` says.
    Bytes Decrypt(ByteView cipherByteArray, int originalLength) const;

private:
    Bytes _key;
    Bytes _iv;
};

}  // namespace cb
