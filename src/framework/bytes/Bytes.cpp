/*
 * Converts raw bytes to UTF-8 text and to and from Base64, with OpenSSL doing the Base64 coding
 * and the code here handling sizes, white space and padding.
 */
#include "framework/bytes/Bytes.h"

#include <stdexcept>

#include <openssl/evp.h>

#include "engine/core/Strings.h"

namespace cb {

std::string textOf(ByteView bytes) {
    std::string text;
    text.reserve(bytes.size());
    std::string_view rest(reinterpret_cast<const char*>(bytes.data()), bytes.size());
    while (!rest.empty()) appendCodePoint(text, takeCodePoint(rest));
    return text;
}

std::string toBase64(ByteView bytes) {
    // Every started group of 3 bytes takes 4 digits, and EVP_EncodeBlock adds a terminating zero:
    // 4 bytes need 6 / 3 * 4 + 1 = 9. The zero is not part of the returned length.
    Bytes digits((bytes.size() + 2) / 3 * 4 + 1);
    const int length = EVP_EncodeBlock(digits.data(), bytes.data(), static_cast<int>(bytes.size()));
    return {digits.begin(), digits.begin() + length};
}

Bytes fromBase64(std::string_view text) {
    std::string digits(text);
    std::erase_if(digits, [](char c) { return c == ' ' || c == '\t' || c == '\r' || c == '\n'; });
    if (digits.empty()) return {};

    const size_t paddingStart = std::min(digits.find('='), digits.size());
    const size_t padding = digits.size() - paddingStart;
    const bool isPaddedWell =
        digits.size() % 4 == 0 && padding <= 2 && digits.find_first_not_of('=', paddingStart) == std::string::npos;

    Bytes bytes(digits.size() / 4 * 3);
    if (!isPaddedWell ||
        EVP_DecodeBlock(bytes.data(), bytesOf(digits).data(), static_cast<int>(digits.size())) != std::ssize(bytes)) {
        throw std::invalid_argument("The text is not Base64");
    }
    // EVP_DecodeBlock counts padding as zero bytes: "TQ==" decodes to 3 bytes, of which 3 - 2 = 1
    // is real.
    bytes.resize(bytes.size() - padding);
    return bytes;
}

}  // namespace cb
