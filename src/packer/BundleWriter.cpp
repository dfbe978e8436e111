/*
 * Packs assets into a ZIP archive in memory, one entry per asset plus an index entry with the
 * bundle's name and the settings of the assets by path. writeBundle adds the entries; finish then
 * has libzip compress them and copies the result out. Entries share one fixed date and compression
 * level, which keeps the archive the same for the same input.
 */
#include "packer/BundleWriter.h"

#include <memory>

#include <fmt/format.h>
#include <zip.h>

#include "engine/assets/AssetBundle.h"
#include "packer/PackError.h"

namespace cb {

namespace {

/// 1980-01-01, so that an archive does not depend on when it was made.
constexpr zip_uint16_t fixedDate = 1 << 5 | 1;
constexpr zip_uint32_t compressionLevel = 6;

/// Builds a ZIP archive in memory.
class ZipWriter {
public:
    ZipWriter() {
        _archive.reset(zip_open_from_source(_buffer.get(), ZIP_TRUNCATE, nullptr));
        if (!_archive) throw PackError("cannot start an archive");
        // A successful open takes over the buffer's reference, and zip_close gives it up. This
        // extra one keeps the buffer alive for finish to read.
        zip_source_keep(_buffer.get());
    }

    /// `bytes` must last until `finish`.
    void add(const std::string& name, const std::string& bytes) {
        zip_source_t* source = zip_source_buffer(_archive.get(), bytes.data(), bytes.size(), 0);
        const zip_int64_t index = zip_file_add(_archive.get(), name.c_str(), source, ZIP_FL_ENC_UTF_8);
        if (index < 0) {
            // The archive owns the source only after zip_file_add has succeeded.
            zip_source_free(source);
            throw PackError(fmt::format("{}: {}", name, zip_strerror(_archive.get())));
        }
        zip_file_set_dostime(_archive.get(), index, 0, fixedDate, 0);
        zip_set_file_compression(_archive.get(), index, ZIP_CM_DEFLATE, compressionLevel);
    }

    std::string finish() {
        if (zip_close(_archive.get()) != 0) throw PackError(zip_strerror(_archive.get()));
        // A successful zip_close has already freed the archive, so zip_discard must not run on it.
        // After a failed one it still has to.
        static_cast<void>(_archive.release());

        zip_stat_t facts;
        zip_source_stat(_buffer.get(), &facts);
        std::string bytes(facts.size, '\0');
        zip_source_open(_buffer.get());
        const zip_int64_t count = zip_source_read(_buffer.get(), bytes.data(), bytes.size());
        zip_source_close(_buffer.get());
        if (count != std::ssize(bytes)) throw PackError("cannot read an archive back");
        return bytes;
    }

private:
    std::unique_ptr<zip_source_t, void (*)(zip_source_t*)> _buffer{zip_source_buffer_create(nullptr, 0, 0, nullptr),
                                                                   &zip_source_free};
    std::unique_ptr<zip_t, void (*)(zip_t*)> _archive{nullptr, &zip_discard};
};

}  // namespace

std::string writeBundle(std::string_view name, std::span<const AssetSource> assets) {
    ZipWriter zip;
    const Json settings = Json::object();
    for (const AssetSource& asset : assets) {
        zip.add(asset.path, asset.bytes);
        settings.set(asset.path, asset.settings);
    }
    // Kept in a variable until finish has run, since add passes on only a pointer to its bytes.
    const std::string index = Json::object({{"name", name}, {"assets", settings}}).dump();
    zip.add(AssetBundle::indexEntry, index);
    return zip.finish();
}

}  // namespace cb
