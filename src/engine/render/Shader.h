#pragma once

#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/assets/Asset.h"
#include "engine/core/Json.h"
#include "engine/core/Math.h"

namespace cb {

/// The numbers that "_SrcBlend" and "_DstBlend" hold. Shaders put out premultiplied colour.
enum class BlendFactor {
    Zero,
    One,
    DstColor,
    SrcColor,
    OneMinusDstColor,
    SrcAlpha,
    OneMinusSrcColor,
    DstAlpha,
    OneMinusDstAlpha,
    SrcAlphaSaturate,
    OneMinusSrcAlpha,
};

struct Blend {
    BlendFactor source = BlendFactor::One;
    BlendFactor destination = BlendFactor::OneMinusSrcAlpha;

    bool operator==(const Blend&) const = default;
};

namespace RenderQueue {
inline constexpr int opaque = 2000;
inline constexpr int transparent = 3000;
}  // namespace RenderQueue

namespace ShaderNames {
inline constexpr const char* sprite = "Engine/Sprite";
inline constexpr const char* ui = "Engine/UI";
inline constexpr const char* additive = "Engine/Additive";
/// The only one that writes depth.
inline constexpr const char* opaque = "Engine/Opaque";

inline constexpr const char* skeletonPrefix = "Skeleton/";
inline constexpr const char* skeleton = "Skeleton/Normal";
inline constexpr const char* skeletonAdditive = "Skeleton/Additive";
inline constexpr const char* skeletonMultiply = "Skeleton/Multiply";
inline constexpr const char* skeletonScreen = "Skeleton/Screen";
inline constexpr const char* skeletonUi = "Skeleton/UI";

inline constexpr const char* spriteEffects = "Effects/AllInOne";
inline constexpr const char* imageWithHole = "UI/ImageWithHole";

/// Over a camera's finished picture.
inline constexpr const char* depthFog = "Effects/DepthFog";
inline constexpr const char* hologram = "Hidden/HL/HologramBlockPE";
}  // namespace ShaderNames

/// A way of colouring pixels, and the properties it takes. Shader.cpp lists them all.
class Shader : public Asset {
public:
    /// A number is kept in `x`.
    struct Property {
        std::string name;
        Vec4 value;
    };

    /// Null for an unknown name.
    static std::shared_ptr<Shader> find(std::string_view name);
    /// Throws `AssetError` for one.
    static std::shared_ptr<Shader> require(std::string_view name);

    /// With their defaults.
    std::vector<Property> properties;
    int renderQueue = RenderQueue::transparent;
    bool writesDepth = false;

    /// GLSL that defines `vec4 shade()`. It declares a uniform for each property it reads, and finds a macro for each
    /// keyword that is on. Empty for the standard shading, whose properties travel in the vertices: all its materials
    /// batch.
    std::string_view source;
    /// Those that `source` tests; any other keyword of a material has no effect.
    std::vector<std::string> keywords;
};

/// Shaders to compile ahead of their first use. Its file (".shadervariants") is {"shaders": [name, ...]}.
class ShaderVariantCollection : public Asset {
public:
    /// Throws `AssetError` for an unknown name.
    explicit ShaderVariantCollection(const Json& json);

    std::vector<std::shared_ptr<Shader>> shaders;

    /// Does nothing while there is no graphics context.
    void warmUp() const;
};

}  // namespace cb
