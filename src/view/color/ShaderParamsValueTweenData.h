#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "engine/core/OrderedMap.h"
#include "view/color/BaseTweenData.h"

namespace cb {

class Material;

/// Takes its value as a progress from 0 to 1, and moves properties of a material by it.
class ShaderParamsValueTweenData : public BaseTweenData {
public:
    /// Several values make an array property. Lists of differing length are logged and ignored.
    void addOneKeyValue(std::string_view key, std::vector<float> fromValue, std::vector<float> toValue);
    void addOneKeyV1(std::string_view key, float fromv, float tov) { addOneKeyValue(key, {fromv}, {tov}); }
    void initData() { _properties.clear(); }

    void updateValue(float va) override;
    void doCache() override { initData(); }

    Handle<Material> mat;

private:
    struct Property {
        std::vector<float> from, to, current;
    };

    void applyOneValue(const std::string& key, Property& property) const;

    OrderedMap<std::string, Property> _properties;
};

}  // namespace cb
