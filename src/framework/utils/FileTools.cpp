/*
 * Joins folder and file names and reads, writes and removes files; text is written with a byte
 * order mark, which reading takes off again.
 */
#include "framework/utils/FileTools.h"

#include "engine/core/Files.h"

namespace cb {

namespace {

constexpr std::string_view byteOrderMark = "\xEF\xBB\xBF";

std::string_view withoutPrefix(std::string_view text, std::string_view prefix) {
    return text.substr(text.starts_with(prefix) ? prefix.size() : 0);
}

}  // namespace

std::string FileTools::connectPath(std::string_view filePath, std::string_view fileName) {
    // "a" and "a/" with "b" both give "a/b"; an empty name leaves the folder path as it is.
    return std::string(filePath).append(fileName.empty() || filePath.ends_with('/') ? "" : "/").append(fileName);
}

void FileTools::saveFileByStr(std::string_view fileStr, std::string_view filePath, std::string_view fileName) {
    // The temporary string lives until the call returns, so the view of its bytes stays valid
    // throughout.
    saveFileByBytes(bytesOf(std::string(byteOrderMark).append(fileStr)), filePath, fileName);
}

void FileTools::saveFileByBytes(ByteView bytes, std::string_view filePath, std::string_view fileName) {
    const std::string file = connectPath(filePath, fileName);
    if (!writeFile(file, {reinterpret_cast<const char*>(bytes.data()), bytes.size()})) {
        // Callers learn of a failed write only by this exception;
        // VersionManager::onVersionUpdateEnd turns it into its error text.
        throw std::runtime_error("Cannot write " + file);
    }
}

void FileTools::removeFileByUrl(std::string_view filePath, std::string_view fileName) {
    const std::filesystem::path file = connectPath(filePath, fileName);
    // A missing file or a folder is passed over.
    if (std::filesystem::is_regular_file(file)) std::filesystem::remove(file);
}

OptionalText FileTools::getFileStr(std::string_view filePath, std::string_view fileName) {
    const OptionalText bytes = readFile(connectPath(withoutPrefix(filePath, "file://"), fileName));
    if (!bytes) return std::nullopt;
    return textOf(bytesOf(withoutPrefix(*bytes, byteOrderMark)));
}

}  // namespace cb
