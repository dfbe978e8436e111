#pragma once

#include <memory>
#include <string>
#include <string_view>

#include "engine/core/OrderedMap.h"
#include "framework/config/ConfigBaseInstance.h"
#include "framework/utils/TableUtils.h"

namespace cb {

/// The base of table accessors: the lookups of `ConfigManager`, and a cache of typed rows.
class BaseFunc : public Object {
public:
    /// Makes an accessor and lets it register its tables.
    template <std::derived_from<BaseFunc> T>
    static std::unique_ptr<T> create() {
        auto accessor = std::make_unique<T>();
        static_cast<BaseFunc&>(*accessor).initCfgInstanceMap();
        return accessor;
    }

    /// The tables that the accessor reads.
    virtual StrArr1 getCfgsPathArr() const { return {}; }
    /// Registers each table of typed rows by giving it an empty entry in `cfgInstanceMap`.
    virtual void initCfgInstanceMap() {}

    Json getAllCfgData(std::string_view cfgsName, bool ignoreError = false) const;
    Json getCfgDatas(std::string_view cfgsName, std::string_view id, bool ignoreError = false) const;
    Json getCfgDatasByKey(std::string_view cfgsName, std::string_view id, std::string_view key1,
                          bool ignoreError = false) const;
    Json getCfgDatasByMultyKey(std::string_view cfgsName, std::string_view id, std::string_view key1,
                               std::string_view key2, bool ignoreError = false) const;
    IntArr1 getIntArr1ByKey(std::string_view cfgsName, std::string_view id, std::string_view key1,
                            bool ignoreError = false) const;
    IntArr2 getIntArr2ByKey(std::string_view cfgsName, std::string_view id, std::string_view key1,
                            bool ignoreError = false) const;
    StrArr2 getStrArr2ByKey(std::string_view cfgsName, std::string_view id, std::string_view key1,
                            bool ignoreError = false) const;
    std::string getTranslate(std::string_view tid) const;

    /// The row as a `T`, made once. A missing row makes one from the empty row; an empty id, or a table that was not
    /// registered, gives null.
    template <std::derived_from<ConfigBaseInstance> T>
    std::shared_ptr<T> getCfgInsDataById(std::string_view cfgName, std::string_view id) {
        return std::dynamic_pointer_cast<T>(recordOf(cfgName, id, [] { return Record(std::make_shared<T>()); }));
    }

protected:
    using Record = std::shared_ptr<ConfigBaseInstance>;

    OrderedMap<std::string, OrderedMap<std::string, Record>> cfgInstanceMap;

private:
    Record recordOf(std::string_view cfgName, std::string_view id, Record (*makeRecord)());
};

}  // namespace cb
