#pragma once

#include <bit>
#include <cstdint>
#include <string_view>

#include "framework/bytes/Bytes.h"

namespace cb {

/// Appends big-endian numbers and UTF-8 texts to a growing buffer. `BytesReaderExpand` reads them back.
class ByteStreamWriter {
public:
    void WriteByte(uint8_t v) { ms.push_back(v); }
    void WriteBool(bool v) { WriteByte(v); }
    /// The low 16 bits.
    void WriteShort(int v) { writeBigEndian(v, 2); }
    void WriteInt(int32_t v) { writeBigEndian(v, 4); }
    void WriteUInt(uint32_t v) { writeBigEndian(v, 4); }
    void WriteLong(int64_t v) { writeBigEndian(v, 8); }
    void WriteULong(uint64_t v) { writeBigEndian(v, 8); }
    void WriteFloat(float v) { WriteUInt(std::bit_cast<uint32_t>(v)); }
    void WriteDouble(double v) { WriteULong(std::bit_cast<uint64_t>(v)); }

    void WriteBytes(ByteView v) { ms.insert(ms.end(), v.begin(), v.end()); }
    /// Throws `std::out_of_range` when there are fewer than `len`.
    void WriteBytes(ByteView s, int len);
    void WriteUTF8(std::string_view s) { WriteBytes(bytesOf(s)); }
    /// After its byte count as a short. Throws `std::length_error`, and writes nothing, when that does not fit.
    void WriteUTF8WithLength(std::string_view s);

    Bytes GetBuffer() const { return ms; }
    /// Without a copy; valid until the next write.
    ByteView GetRawBuffer() const { return ms; }
    void Reset() { ms.clear(); }
    /// Also releases the storage.
    void Dispose() { ms = Bytes(); }

    static std::span<uint8_t> ReverseBytes(std::span<uint8_t> inArray);

private:
    void writeBigEndian(uint64_t bits, int byteCount);

    Bytes ms;
};

}  // namespace cb
