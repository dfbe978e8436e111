/*
 * Holds the checked and multi-byte writes, which all end in appends to one buffer.
 */
#include "framework/bytes/ByteStreamWriter.h"

#include <stdexcept>

#include "framework/utils/CommonUtil.h"

namespace cb {

void ByteStreamWriter::WriteBytes(ByteView s, int len) {
    if (len < 0 || len > std::ssize(s)) throw std::out_of_range("There are not that many bytes");
    WriteBytes(s.first(len));
}

void ByteStreamWriter::WriteUTF8WithLength(std::string_view s) {
    // A greater count would read back as a negative short.
    if (s.size() > INT16_MAX) throw std::length_error("The text is too long for its count");
    WriteShort(static_cast<int>(s.size()));
    WriteUTF8(s);
}

std::span<uint8_t> ByteStreamWriter::ReverseBytes(std::span<uint8_t> inArray) {
    return CommonUtil::ReverseBytes(inArray);
}

void ByteStreamWriter::writeBigEndian(uint64_t bits, int byteCount) {
    // Highest byte first: 0x0102 in two bytes shifts by 8, then 0, and appends 01, 02.
    for (int i = byteCount - 1; i >= 0; --i) WriteByte(static_cast<uint8_t>(bits >> (8 * i)));
}

}  // namespace cb
