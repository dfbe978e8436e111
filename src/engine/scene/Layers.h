#pragma once

#include <cstdint>
#include <string_view>

namespace cb {

/// The names of the layers that scene objects are on. Cameras and physics pick objects by layer.
class Layers {
public:
    static constexpr int count = 32;
    static constexpr int standard = 0;  ///< "Default"
    static constexpr int ui = 5;        ///< "UI"
    static constexpr uint32_t all = UINT32_MAX;

    static constexpr uint32_t maskOf(int layer) { return layer >= 0 && layer < count ? 1u << layer : 0; }

    static void setName(int layer, std::string_view name);
    /// -1 for an unknown name.
    static int find(std::string_view name);
};

}  // namespace cb
