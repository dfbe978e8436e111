#pragma once

#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/assets/Texture.h"
#include "engine/core/Json.h"
#include "engine/core/OrderedMap.h"
#include "engine/render/Shader.h"

namespace cb {

/// A shader with values for its properties. Any property may be set, whether the shader knows it or not; setting one
/// again allocates nothing. Every shader tints by "_Color" and "_BaseColor" and blends by "_SrcBlend" and "_DstBlend".
///
/// Those that `create` and `clone` make live in spare blocks (`SpareBlocks`), so that a block set aside beforehand
/// and given back just before makes a material without asking the system for memory.
class Material : public Asset {
public:
    static constexpr const char* mainTextureName = "_MainTex";

    /// What the standard properties come to, so that drawing looks nothing up by name.
    struct Look {
        const Texture* texture = nullptr;
        Vec4 multiplier{1};
        Vec4 offset;
        Vec2 uvScale{1};
        Vec2 uvOffset;
        Blend blend;
    };

    /// Null means the sprite shader.
    explicit Material(std::shared_ptr<Shader> shader = nullptr);
    /// An unknown name means the sprite shader too.
    static std::shared_ptr<Material> create(std::string_view shaderName);
    static std::shared_ptr<Material> create(std::shared_ptr<Shader> shader);
    /// Throws `AssetError` or `TemplateError`. The format is in docs/content.md.
    static std::shared_ptr<Material> fromJson(const Json& json);
    /// The one material of a built-in shader that everything without a material of its own shares.
    static const std::shared_ptr<Material>& defaultFor(std::string_view shaderName);

    std::shared_ptr<Material> clone() const;
    /// What the block of one material made by `create` or `clone` asks of the spare blocks, its count of owners
    /// included; 0 before the first is made.
    static size_t blockBytes();
    /// Takes over the properties, textures and keywords, but not the shader or the queue.
    void copyPropertiesFrom(const Material& other);

    /// Never null.
    const std::shared_ptr<Shader>& shader() const { return _shader; }
    void setShader(std::shared_ptr<Shader> shader);

    /// The shader's, unless one of 0 or more was set.
    int renderQueue() const { return _renderQueue >= 0 ? _renderQueue : _shader->renderQueue; }
    void setRenderQueue(int queue) { _renderQueue = queue; }

    /// Set here, or known to the shader.
    bool hasProperty(std::string_view property) const;

    /// A property that was not set reads as the shader's default, or else as zero.
    Vec4 getVector(std::string_view property) const;
    void setVector(std::string_view property, Vec4 value);
    /// Takes the storage of an empty list, set aside beforehand, for the properties that will be set; a material that
    /// has set some keeps its own.
    void takePropertyRoom(std::vector<Shader::Property>&& room);
    float getFloat(std::string_view property) const { return getVector(property).x; }
    void setFloat(std::string_view property, float value) { setVector(property, {value, 0, 0, 0}); }
    int getInt(std::string_view property) const;
    void setInt(std::string_view property, int value) { setFloat(property, static_cast<float>(value)); }
    Color getColor(std::string_view property) const { return Color::fromVec4(getVector(property)); }
    void setColor(std::string_view property, const Color& value) { setVector(property, value.toVec4()); }
    Color color() const { return getColor("_Color"); }
    void setColor(const Color& value) { setColor("_Color", value); }

    std::shared_ptr<Texture> getTexture(std::string_view property) const { return _textures.valueOr(property); }
    void setTexture(std::string_view property, std::shared_ptr<Texture> texture);
    std::shared_ptr<Texture> mainTexture() const { return getTexture(mainTextureName); }
    void setMainTexture(std::shared_ptr<Texture> texture) { setTexture(mainTextureName, std::move(texture)); }
    Vec2 mainTextureScale() const { return look().uvScale; }
    void setMainTextureScale(Vec2 scale);
    Vec2 mainTextureOffset() const { return look().uvOffset; }
    void setMainTextureOffset(Vec2 offset);

    bool isKeywordEnabled(std::string_view keyword) const;
    void enableKeyword(std::string_view keyword);
    void disableKeyword(std::string_view keyword);
    /// Sorted.
    const std::vector<std::string>& keywords() const { return _keywords; }

    const Look& look() const;

private:
    const Vec4* findValue(std::string_view property) const;
    Vec4 valueOr(std::string_view property, Vec4 fallback) const;

    std::shared_ptr<Shader> _shader;
    int _renderQueue = -1;
    std::vector<Shader::Property> _values;
    OrderedMap<std::string, std::shared_ptr<Texture>> _textures;
    std::vector<std::string> _keywords;
    mutable Look _look;
    mutable bool _isLookStale = true;
};

using Materials = std::vector<std::shared_ptr<Material>>;

}  // namespace cb
