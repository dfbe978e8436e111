/*
 * Keeps the settings as one JSON object in memory, loaded from the writable folder when first
 * needed. Reads go through `values()`, which also notices that the folder has moved; changes go
 * through `valuesToChange()`, which marks them for the next `save()`. The store is shared by the
 * whole process and has no lock.
 */
#include "engine/device/StoredSettings.h"

#include "engine/core/Console.h"
#include "engine/core/Files.h"
#include "engine/core/Json.h"
#include "engine/device/Device.h"

namespace cb {

namespace {

struct Store {
    std::string folder;
    Json values;
    bool hasChanged = false;

    std::string file() const { return folder + "/settings.json"; }
};

Store store;

/// Read on first use, and again when the writable folder has moved. A damaged file counts as empty.
const Json& values() {
    if (store.values.isNull() || store.folder != Device::writableFolder) {
        // Pending changes go to the old folder before the store is replaced, or they would be
        // lost.
        StoredSettings::save();
        store = {.folder = Device::writableFolder};
        // With no folder set, the settings live in memory only.
        if (!store.folder.empty()) store.values = Json::tryParse(readFile(store.file()).value_or(""));
        if (!store.values.isObject()) store.values = Json::object();
    }
    return store.values;
}

const Json& valuesToChange() {
    // Loading must come before the mark: it may save and replace the store, which clears the flag.
    const Json& loaded = values();
    store.hasChanged = true;
    return loaded;
}

}  // namespace

std::string StoredSettings::getString(std::string_view key, std::string_view fallback) {
    const Json value = values().find(key);
    // A value of another kind gives the fallback, just as a missing key does.
    return value.isString() ? value.asString() : std::string(fallback);
}

int StoredSettings::getInt(std::string_view key, int fallback) {
    const Json value = values().find(key);
    return value.isNumber() ? value.asInt() : fallback;
}

float StoredSettings::getFloat(std::string_view key, float fallback) {
    const Json value = values().find(key);
    return value.isNumber() ? value.asFloat() : fallback;
}

bool StoredSettings::hasKey(std::string_view key) {
    return values().has(key);
}

void StoredSettings::setString(std::string_view key, std::string_view value) {
    valuesToChange().set(key, value);
}

void StoredSettings::setInt(std::string_view key, int value) {
    valuesToChange().set(key, value);
}

void StoredSettings::setFloat(std::string_view key, float value) {
    valuesToChange().set(key, value);
}

void StoredSettings::deleteKey(std::string_view key) {
    valuesToChange().remove(key);
}

void StoredSettings::deleteAll() {
    valuesToChange().clear();
}

void StoredSettings::save() {
    // The flag is cleared before writing, so a failed write is reported once, not after every
    // frame, and is tried again only after another change.
    if (!std::exchange(store.hasChanged, false) || store.folder.empty()) return;
    if (!writeFile(store.file(), store.values.dump())) Console::error("Cannot write " + store.file());
}

}  // namespace cb
