// Any text is parsed, or refused with a message; what parses prints as text that parses to the same tree.
#include "engine/core/Json.h"

#include <cstdint>
#include <cstdlib>
#include <string>
#include <string_view>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    using cb::Json;
    const std::string_view text(reinterpret_cast<const char*>(data), size);
    std::string error;
    const Json tree = Json::tryParse(text, &error);
    if (!error.empty()) return 0;

    const std::string printed = tree.dump();
    const Json again = Json::tryParse(printed, &error);
    if (!error.empty() || again.dump() != printed) std::abort();
    return 0;
}
