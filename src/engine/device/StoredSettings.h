#pragma once

#include <string>
#include <string_view>

namespace cb {

/// Small values that outlive the process, in one file of the writable folder. A value reads back only as the kind
/// it was stored as, text or number.
class StoredSettings {
public:
    static std::string getString(std::string_view key, std::string_view fallback = {});
    static int getInt(std::string_view key, int fallback = 0);
    static float getFloat(std::string_view key, float fallback = 0);
    static bool hasKey(std::string_view key);

    static void setString(std::string_view key, std::string_view value);
    static void setInt(std::string_view key, int value);
    static void setFloat(std::string_view key, float value);
    static void deleteKey(std::string_view key);
    static void deleteAll();

    /// Writes the file if anything has changed. The application does so after every frame.
    static void save();
};

}  // namespace cb
