#pragma once

#include <bit>
#include <cstdint>
#include <string>

#include "engine/core/Strings.h"
#include "framework/bytes/Bytes.h"

namespace cb {

/// Reads what `ByteStreamWriter` wrote. Past the end, a single byte throws `std::out_of_range`; anything longer is
/// filled with zeros.
class BytesReaderExpand {
public:
    explicit BytesReaderExpand(Bytes data) : ms(std::move(data)) {}
    /// Throws `std::out_of_range` when the slice is not inside `data`.
    BytesReaderExpand(ByteView data, int start, int len);

    uint8_t ReadByte();
    bool ReadBool() { return ReadByte() != 0; }
    int16_t ReadShort() { return static_cast<int16_t>(readBigEndian(2)); }
    int32_t ReadInt() { return static_cast<int32_t>(readBigEndian(4)); }
    int64_t ReadLong() { return static_cast<int64_t>(readBigEndian(8)); }
    float ReadFloat() { return std::bit_cast<float>(ReadInt()); }
    double ReadDouble() { return std::bit_cast<double>(ReadLong()); }

    Bytes ReadBytes(int len);
    /// Turned from big-endian into this machine's order.
    Bytes ReadBytesForConvert(int len);
    std::string ReadUTF8(int len) { return textOf(ReadBytes(len)); }
    /// Nothing for a count of 0 or less.
    OptionalText ReadUTF8WithLength();

    /// Drops the data: it does not rewind.
    void Reset();
    void Dispose() { *this = BytesReaderExpand(Bytes()); }

    static std::span<uint8_t> ReverseBytes(std::span<uint8_t> inArray);

private:
    uint8_t nextOrZero() { return _position < ms.size() ? ms[_position++] : 0; }
    uint64_t readBigEndian(int byteCount);

    Bytes ms;
    size_t _position = 0;
};

}  // namespace cb
