/*
 * Encrypts and decrypts with AES through OpenSSL. The static methods work on texts in ECB mode,
 * and an instance works on bytes in CBC mode with its stored key and vector. Both end in
 * transform, which picks the mode by whether a vector is given and turns every OpenSSL failure
 * into an exception.
 */
#include "framework/bytes/RijndaelTools.h"

#include <stdexcept>

#include <openssl/err.h>
#include <openssl/evp.h>

namespace cb {

namespace {

constexpr size_t blockLength = 16;

enum class Direction { Decrypt, Encrypt };

// The key's size alone selects the AES variant; any other size throws before OpenSSL sees the key.
const EVP_CIPHER* cipherFor(ByteView key, bool isChained) {
    switch (key.size()) {
        case 16: return isChained ? EVP_aes_128_cbc() : EVP_aes_128_ecb();
        case 24: return isChained ? EVP_aes_192_cbc() : EVP_aes_192_ecb();
        case 32: return isChained ? EVP_aes_256_cbc() : EVP_aes_256_ecb();
        default: throw std::invalid_argument("An AES key has 16, 24 or 32 bytes");
    }
}

/// With a vector: CBC without padding. Without: ECB with padding.
Bytes transform(Direction direction, ByteView input, ByteView key, ByteView iv = {}) {
    const EVP_CIPHER* cipher = cipherFor(key, !iv.empty());
    const std::unique_ptr<EVP_CIPHER_CTX, decltype(&EVP_CIPHER_CTX_free)> context(EVP_CIPHER_CTX_new(),
                                                                                  &EVP_CIPHER_CTX_free);
    // Padding can add a full block: 16 bytes of input become 32.
    Bytes output(input.size() + blockLength);
    int length = 0;
    int lastLength = 0;
    // The order matters: padding can only be set on an initialised context, and the final step
    // writes behind what the update produced. That step also fails on an incomplete block or, when
    // decrypting ECB, on wrong padding.
    const bool succeeded =
        EVP_CipherInit_ex(context.get(), cipher, nullptr, key.data(), iv.data(), direction == Direction::Encrypt) &&
        EVP_CIPHER_CTX_set_padding(context.get(), iv.empty()) &&
        EVP_CipherUpdate(context.get(), output.data(), &length, input.data(), static_cast<int>(input.size())) &&
        EVP_CipherFinal_ex(context.get(), output.data() + length, &lastLength);
    if (!succeeded) {
        // OpenSSL queues errors per thread; entries left here could be taken for the failure of a
        // later call.
        ERR_clear_error();
        throw std::invalid_argument("The AES data has a wrong length or wrong padding");
    }
    output.resize(length + lastLength);
    return output;
}

}  // namespace

OptionalText RijndaelTools::AesEncrypt(std::string_view str, std::string_view key) {
    const std::optional<Bytes> cipherBytes = AesEncryptToByte(str, key);
    return cipherBytes ? toBase64(*cipherBytes) : OptionalText();
}

std::optional<Bytes> RijndaelTools::AesEncryptToByte(std::string_view str, std::string_view key) {
    // Returns before the cipher runs, since padding would turn an empty text into a whole block.
    if (str.empty()) return std::nullopt;
    return transform(Direction::Encrypt, bytesOf(str), bytesOf(key));
}

OptionalText RijndaelTools::AesDecrypt(std::string_view str, std::string_view key) {
    if (str.empty()) return std::nullopt;
    return textOf(transform(Direction::Decrypt, fromBase64(str), bytesOf(key)));
}

RijndaelTools::RijndaelTools(Bytes key, Bytes iv) : _key(std::move(key)), _iv(std::move(iv)) {
    // cipherFor throws first for a bad key. The length check also rules out an empty vector, which
    // transform would take as a request for ECB.
    if (std::ssize(_iv) != EVP_CIPHER_get_iv_length(cipherFor(_key, true))) {
        throw std::invalid_argument("An AES vector has 16 bytes");
    }
}

Bytes RijndaelTools::Encrypt(ByteView inputByteArray) const {
    return transform(Direction::Encrypt, inputByteArray, _key, _iv);
}

Bytes RijndaelTools::Decrypt(ByteView cipherByteArray, int /*originalLength*/) const {
    // With no padding to strip, filler bytes that were encrypted come back as part of the result.
    return transform(Direction::Decrypt, cipherByteArray, _key, _iv);
}

}  // namespace cb
