#pragma once

#include <string>
#include <string_view>

#include "engine/core/Json.h"
#include "engine/core/Object.h"

namespace cb {

/// A table row, read once into typed fields.
class ConfigBaseInstance : public Object {
public:
    std::string _id;
    Json cfgData;

    virtual void initData(const Json& cfg, std::string_view id) {
        cfgData = cfg;
        _id = id;
    }
};

}  // namespace cb
