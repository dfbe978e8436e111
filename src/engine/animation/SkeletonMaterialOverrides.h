#pragma once

#include <memory>
#include <vector>

#include "engine/scene/Component.h"

namespace cb {

class Material;

/// A list of replacements that the `SkeletonAnimation` on the same object draws with while this component is live.
class SkeletonMaterialOverrides final : public Component {
public:
    struct Entry {
        bool enabled = true;
        std::shared_ptr<Material> original;
        std::shared_ptr<Material> replacement;

        bool operator==(const Entry&) const = default;
    };

    std::vector<Entry> entries;

    /// Installs the enabled entries.
    void apply();

    void onEnable() override { apply(); }
    void onDisable() override;
};

}  // namespace cb
