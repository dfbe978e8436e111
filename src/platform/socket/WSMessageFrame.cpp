/*
 * Converts a frame to bytes and back. The header holds the type at offset 0, opcode at 1, len at
 * 5, requestId at 9 and uniqueReqIdLen at 13; encrypted types append the request id and the
 * encrypted text. A change to the layout has to be made in both encode and decode, and in
 * headerSize.
 */
#include "platform/socket/WSMessageFrame.h"

#include <stdexcept>

#include "framework/bytes/RijndaelTools.h"

namespace cb {

namespace {

// Lowest byte first: 0x0102 is written as 02 01 00 00.
void concatList(Bytes& list, uint32_t value) {
    for (int shift = 0; shift < 32; shift += 8) list.push_back(static_cast<uint8_t>(value >> shift));
}

void concatList(Bytes& list, std::string_view text) {
    list.insert(list.end(), text.begin(), text.end());
}

// Starts from the highest byte, at offset + 3. It checks no bounds, so decode compares the size
// with headerSize first.
uint32_t numberAt(ByteView bytes, size_t offset) {
    uint32_t value = 0;
    for (size_t i = 4; i-- > 0;) value = value << 8 | bytes[offset + i];
    return value;
}

}  // namespace

Bytes WSMessageFrame::encode(std::string_view key) const {
    Bytes bytes{type};
    for (const uint32_t field : {opcode, len, requestId}) concatList(bytes, field);
    bytes.push_back(uniqueReqIdLen);
    if (!isEncrypted()) return bytes;

    const OptionalText payload = RijndaelTools::AesEncrypt(message.value_or(""), key);
    if (!payload || !uniqueReqId) throw std::invalid_argument("an encrypted frame needs a message and a request id");
    concatList(bytes, *uniqueReqId);
    concatList(bytes, *payload);
    return bytes;
}

WSMessageFrame WSMessageFrame::decode(ByteView bytes, std::string_view key) {
    if (bytes.size() < headerSize) throw std::invalid_argument("the frame is shorter than its header");
    WSMessageFrame frame{bytes[0], numberAt(bytes, 1), numberAt(bytes, 5), numberAt(bytes, 9), bytes[13], {}, ""};
    if (!frame.isEncrypted()) return frame;

    const ByteView body = bytes.subspan(headerSize);
    // The length comes from the received bytes, and first and subspan require it to fit within the
    // body.
    if (body.size() < frame.uniqueReqIdLen) throw std::invalid_argument("the frame ends inside its request id");
    frame.uniqueReqId = textOf(body.first(frame.uniqueReqIdLen));
    frame.message = RijndaelTools::AesDecrypt(textOf(body.subspan(frame.uniqueReqIdLen)), key);
    return frame;
}

}  // namespace cb
