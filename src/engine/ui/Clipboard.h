#pragma once

#include <string>

namespace cb {

/// The system's clipboard. Without a window, the text stays within this process.
class Clipboard {
public:
    static std::string text();
    static void setText(const std::string& text);
};

}  // namespace cb
