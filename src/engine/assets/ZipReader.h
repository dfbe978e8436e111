#pragma once

#include <string>

struct zip;

namespace cb {

/// A ZIP archive in memory. Everything throws `AssetError` on damaged input.
class ZipReader {
public:
    /// The archive is what follows the first `offset` bytes.
    ZipReader(std::string bytes, size_t offset);
    ZipReader(const ZipReader&) = delete;
    ZipReader& operator=(const ZipReader&) = delete;
    ~ZipReader();

    /// Unpacks an entry and checks its checksum.
    std::string read(const std::string& entryName) const;

private:
    std::string _bytes;
    zip* _archive = nullptr;
};

}  // namespace cb
