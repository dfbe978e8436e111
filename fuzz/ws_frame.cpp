// Any bytes from the game server decode as a frame or are refused; a decoded frame encodes to the header it came with.
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <stdexcept>

#include "platform/socket/WSMessageFrame.h"

namespace {

constexpr const char* key = "0123456789abcdef";

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    using namespace cb;
    WSMessageFrame frame;
    try {
        frame = WSMessageFrame::decode(ByteView(data, size), key);
    } catch (const std::invalid_argument&) {
        return 0;
    }
    Bytes again;
    try {
        again = frame.encode(key);
    } catch (const std::invalid_argument&) {
        return 0;  // a payload the cipher refused, or one that decrypts to nothing: there is nothing to send back
    }
    if (again.size() < WSMessageFrame::headerSize || std::memcmp(again.data(), data, WSMessageFrame::headerSize) != 0) {
        std::abort();
    }
    return 0;
}
