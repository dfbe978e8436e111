#pragma once

#include <filesystem>
#include <optional>
#include <string>
#include <string_view>

namespace cb {

/// Nothing when it is no regular file or cannot be read.
std::optional<std::string> readFile(const std::filesystem::path& file);

/// Makes the file's folder and replaces the file in one step, so that nobody ever finds half of it. False on failure.
bool writeFile(const std::filesystem::path& file, std::string_view bytes);

}  // namespace cb
