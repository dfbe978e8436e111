/*
 * Opens a ZIP archive that lies in a string and unpacks its entries by name through libzip. The
 * archive reads straight from that string for as long as it is open, and each libzip failure is
 * turned into an `AssetError` with its reason.
 */
#include "engine/assets/ZipReader.h"

#include <array>
#include <memory>

#include <fmt/format.h>
#include <zip.h>

#include "engine/assets/Asset.h"

namespace cb {

namespace {

/// A few bytes can unpack to any size.
constexpr size_t largestEntry = 256 << 20;

}  // namespace

ZipReader::ZipReader(std::string bytes, size_t offset) : _bytes(std::move(bytes)) {
    if (offset >= _bytes.size()) throw AssetError("it ends before its archive begins");

    zip_error_t error;
    zip_error_init(&error);
    // The 0 tells libzip not to free the buffer. It isn't copied either, so `_bytes` must not
    // change while the archive is open.
    zip_source_t* source = zip_source_buffer_create(_bytes.data() + offset, _bytes.size() - offset, 0, &error);
    _archive = source ? zip_open_from_source(source, ZIP_RDONLY, &error) : nullptr;
    // Copied before `zip_error_fini`, which may free the text.
    const std::string reason = zip_error_strerror(&error);
    zip_error_fini(&error);
    if (_archive) return;

    // An opened archive owns its source, but after a failed opening it is still ours. The
    // destructor won't run when the constructor throws, so it is freed here.
    zip_source_free(source);
    throw AssetError(reason);
}

ZipReader::~ZipReader() {
    // Closes without writing anything. `_bytes` is destroyed only after this body.
    zip_discard(_archive);
}

std::string ZipReader::read(const std::string& entryName) const {
    const auto failure = [&](const char* reason) {
        return AssetError(fmt::format("cannot unpack \"{}\": {}", entryName, reason));
    };
    const std::unique_ptr<zip_file_t, int (*)(zip_file_t*)> file(zip_fopen(_archive, entryName.c_str(), 0),
                                                                 &zip_fclose);
    if (!file) throw failure(zip_strerror(_archive));

    std::string content;
    std::array<char, 16384> chunk;
    // Reads on until 0, since libzip reports a wrong checksum from the read that reaches the end.
    while (const zip_int64_t count = zip_fread(file.get(), chunk.data(), chunk.size())) {
        if (count < 0) throw failure(zip_file_strerror(file.get()));
        // Tested for each chunk, so the limit rests on what was really unpacked and not on a size
        // the archive states.
        if (content.size() > largestEntry) throw failure("it is too large");
        content.append(chunk.data(), count);
    }
    return content;
}

}  // namespace cb
