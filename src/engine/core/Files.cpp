/*
 * Reads and writes whole files as raw bytes, and tells of input or output errors through the
 * return value.
 */
#include "engine/core/Files.h"

#include <fstream>

namespace cb {

namespace fs = std::filesystem;

std::optional<std::string> readFile(const fs::path& file) {
    std::error_code error;
    const uintmax_t size = fs::file_size(file, error);
    if (error) return std::nullopt;

    std::string bytes(size, '\0');
    // A file that became shorter since its size was taken ends the read early and fails here.
    if (!std::ifstream(file, std::ios::binary).read(bytes.data(), std::ssize(bytes))) return std::nullopt;
    return bytes;
}

bool writeFile(const fs::path& file, std::string_view bytes) {
    std::error_code error;
    fs::create_directories(file.parent_path(), error);

    const fs::path draft = fs::path(file) += ".part";
    std::ofstream out(draft, std::ios::binary);
    out.write(bytes.data(), std::ssize(bytes));
    out.close();
    // Closing has flushed the buffer, so a failed write already shows in `out`, and the old file
    // is then left as it was.
    if (out) fs::rename(draft, file, error);
    if (out && !error) return true;

    fs::remove(draft, error);
    return false;
}

}  // namespace cb
