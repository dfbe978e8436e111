#pragma once

#include <filesystem>

namespace cb {

/// A new, private folder that is removed with everything in it.
class TemporaryFolder {
public:
    /// Throws `std::system_error`.
    TemporaryFolder();
    TemporaryFolder(const TemporaryFolder&) = delete;
    ~TemporaryFolder();

    const std::filesystem::path& path() const { return _path; }

private:
    std::filesystem::path _path;
};

}  // namespace cb
