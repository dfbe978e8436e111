/*
 * Reads big-endian values from its own copy of the data, moving one position forward. Only
 * ReadByte checks for the end; the longer reads go through nextOrZero.
 */
#include "framework/bytes/BytesReaderExpand.h"

#include <stdexcept>

#include "framework/utils/CommonUtil.h"

namespace cb {

BytesReaderExpand::BytesReaderExpand(ByteView data, int start, int len) {
    // Subtracting keeps start + len from overflowing an int. A start behind the end makes the
    // right side negative, so even a length of 0 throws.
    if (start < 0 || len < 0 || len > std::ssize(data) - start) throw std::out_of_range("The slice is not in the data");
    ms.assign(data.begin() + start, data.begin() + start + len);
}

uint8_t BytesReaderExpand::ReadByte() {
    if (_position >= ms.size()) throw std::out_of_range("There is no byte left to read");
    return nextOrZero();
}

Bytes BytesReaderExpand::ReadBytes(int len) {
    if (len < 0) throw std::out_of_range("The length is negative");
    Bytes bytes(len);
    for (uint8_t& byte : bytes) byte = nextOrZero();
    return bytes;
}

Bytes BytesReaderExpand::ReadBytesForConvert(int len) {
    Bytes bytes = ReadBytes(len);
    // The whole block is reversed, so it should hold a single number.
    if constexpr (std::endian::native == std::endian::little) ReverseBytes(bytes);
    return bytes;
}

OptionalText BytesReaderExpand::ReadUTF8WithLength() {
    const int count = ReadShort();
    // A negative count must not reach ReadBytes, which would throw.
    return count > 0 ? ReadUTF8(count) : OptionalText();
}

void BytesReaderExpand::Reset() {
    ms.clear();
    _position = 0;
}

std::span<uint8_t> BytesReaderExpand::ReverseBytes(std::span<uint8_t> inArray) {
    return CommonUtil::ReverseBytes(inArray);
}

uint64_t BytesReaderExpand::readBigEndian(int byteCount) {
    uint64_t bits = 0;
    // Each byte pushes the earlier ones up: 01 02 gives 1 << 8 | 2 = 258.
    for (int i = 0; i < byteCount; ++i) bits = bits << 8 | nextOrZero();
    return bits;
}

}  // namespace cb
