#pragma once

#include <string>
#include <string_view>

#include "engine/core/Strings.h"
#include "framework/bytes/Bytes.h"

namespace cb {

/// Files by folder and name. Saving makes the folders and replaces the file in one step. Saving and removing throw
/// `std::runtime_error`.
class FileTools {
public:
    /// With one "/" between them; the folder alone when the name is empty.
    static std::string connectPath(std::string_view filePath, std::string_view fileName);

    /// UTF-8 with a byte-order mark.
    static void saveFileByStr(std::string_view fileStr, std::string_view filePath, std::string_view fileName);
    static void saveFileByBytes(ByteView bytes, std::string_view filePath, std::string_view fileName);
    static void removeFileByUrl(std::string_view filePath, std::string_view fileName);
    /// Without its byte-order mark; nothing when it cannot be read. The folder may be a "file://" address.
    static OptionalText getFileStr(std::string_view filePath, std::string_view fileName);
};

}  // namespace cb
