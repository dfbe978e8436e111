/*
 * Makes materials in code or from JSON, and turns their named properties into the compact Look
 * that drawing uses. A property is looked up in the material's own values first and then in its
 * shader's defaults. Setters that can change the look only mark it stale; look() works it out
 * again on the next request and keeps it until then. Keywords are kept apart from it.
 */
#include "engine/render/Material.h"

#include <algorithm>
#include <atomic>
#include <map>

#include "engine/assets/Assets.h"
#include "engine/core/Lists.h"
#include "engine/core/SpareBlocks.h"

namespace cb {

namespace {

/// The main texture's scale (x, y) and offset (z, w).
constexpr const char* tilingName = "_MainTiling";
const Vec4 noTiling(1, 1, 0, 0);

template <class Properties>
auto* findIn(Properties& properties, std::string_view name) {
    const auto found = std::ranges::find(properties, name, &Shader::Property::name);
    return found == properties.end() ? nullptr : &found->value;
}

/// The colour is premultiplied already, so it must not be weighted by its alpha again.
BlendFactor sourceFactor(BlendFactor factor) {
    // Half transparent red is stored as 0.5; weighting it by alpha 0.5 again would give 0.25 and
    // darken the edges.
    return factor == BlendFactor::SrcAlpha ? BlendFactor::One : factor;
}

/// Materials may be made on any thread, and all ask for the same.
std::atomic<size_t> materialBlockBytes = 0;

/// Takes a material's block from the spare blocks, and keeps how large it is.
template <class T>
struct MaterialBlocks : SpareBlockAllocator<T> {
    MaterialBlocks() = default;
    // allocate_shared converts the allocator to its own block type, which needs this constructor.
    template <class U>
    MaterialBlocks(const MaterialBlocks<U>&) {}

    T* allocate(size_t count) {
        // The block holds the reference counts beside the material, so it is larger than the
        // material alone and its size is known only here. Until the first material is made,
        // blockBytes() is 0.
        materialBlockBytes.store(count * sizeof(T), std::memory_order_relaxed);
        return SpareBlockAllocator<T>::allocate(count);
    }

    template <class U>
    bool operator==(const MaterialBlocks<U>&) const {
        // All of them draw on the same spare blocks, so any one may free what another took.
        return true;
    }
};

template <class... Args>
std::shared_ptr<Material> makeMaterial(Args&&... args) {
    return std::allocate_shared<Material>(MaterialBlocks<Material>(), std::forward<Args>(args)...);
}

struct MaterialFile {
    std::string shader = ShaderNames::sprite;
    std::string texture;
    int renderQueue = -1;
    std::vector<std::string> keywords;
    Json properties;

    void describe(Fields& fields) {
        fields("shader", shader);
        fields("texture", texture);
        fields("renderQueue", renderQueue);
        fields("keywords", keywords);
        fields("properties", properties);
    }
};

/// Lets `Fields` read a property that is written as a colour or as an array.
struct VectorValue {
    Color value;

    void describe(Fields& fields) { fields("value", value); }
};

// The form of the value decides its kind: a number is a float, a string is a texture to load, and
// a string that begins with '#' or anything else is read as a colour.
void readProperty(Material& material, const std::string& name, const Json& value) {
    if (value.isNumber()) return material.setFloat(name, value.asFloat());
    if (value.isString() && !value.asString().starts_with('#')) {
        return material.setTexture(name, Assets::require<Texture>(value.asString()));
    }
    VectorValue vector;
    // Fields reads named members, so the bare value is wrapped in an object with one.
    Fields::read(vector, Json::object({{"value", value}}), nullptr, {});
    material.setColor(name, vector.value);
}

}  // namespace

Material::Material(std::shared_ptr<Shader> shader) {
    setShader(std::move(shader));
}

std::shared_ptr<Material> Material::create(std::string_view shaderName) {
    return create(Shader::find(shaderName));
}

std::shared_ptr<Material> Material::create(std::shared_ptr<Shader> shader) {
    return makeMaterial(std::move(shader));
}

std::shared_ptr<Material> Material::clone() const {
    return makeMaterial(*this);
}

size_t Material::blockBytes() {
    return materialBlockBytes.load(std::memory_order_relaxed);
}

std::shared_ptr<Material> Material::fromJson(const Json& json) {
    MaterialFile file;
    Fields::read(file, json, nullptr, {});

    auto material = create(Shader::require(file.shader));
    material->setRenderQueue(file.renderQueue);
    if (!file.texture.empty()) material->setMainTexture(Assets::require<Texture>(file.texture));
    for (const std::string& keyword : file.keywords) material->enableKeyword(keyword);
    for (int i = 0; i < file.properties.size(); ++i) {
        readProperty(*material, file.properties.keyAt(i), file.properties[i]);
    }
    return material;
}

// Everyone who asks for a shader name shares one material, so changing it shows everywhere. The
// reference stays valid, as a map does not move its entries.
const std::shared_ptr<Material>& Material::defaultFor(std::string_view shaderName) {
    static std::map<std::string, std::shared_ptr<Material>, std::less<>> defaults;
    const auto known = defaults.find(shaderName);
    return (known != defaults.end() ? known : defaults.emplace(shaderName, create(shaderName)).first)->second;
}

// The shader and the render queue stay as they are.
void Material::copyPropertiesFrom(const Material& other) {
    _values = other._values;
    _textures = other._textures;
    _keywords = other._keywords;
    _isLookStale = true;
}

void Material::setShader(std::shared_ptr<Shader> shader) {
    // A null shader becomes the sprite shader, so lookups can use _shader without a test.
    _shader = shader ? std::move(shader) : Shader::find(ShaderNames::sprite);
    _isLookStale = true;
}

const Vec4* Material::findValue(std::string_view property) const {
    const Vec4* own = findIn(_values, property);
    return own ? own : findIn(_shader->properties, property);
}

Vec4 Material::valueOr(std::string_view property, Vec4 fallback) const {
    const Vec4* value = findValue(property);
    return value ? *value : fallback;
}

bool Material::hasProperty(std::string_view property) const {
    // The main texture counts as present even when none was set.
    return property == mainTextureName || findValue(property) || _textures.contains(property);
}

Vec4 Material::getVector(std::string_view property) const {
    return valueOr(property, {});
}

void Material::setVector(std::string_view property, Vec4 value) {
    if (Vec4* own = findIn(_values, property)) {
        *own = value;
    } else {
        // Room for every property of the shader at the first, so that setting them one by one grows the list once.
        if (_values.empty()) _values.reserve(std::max(_shader->properties.size(), size_t{1}));
        _values.push_back({std::string(property), value});
    }
    _isLookStale = true;
}

void Material::takePropertyRoom(std::vector<Shader::Property>&& room) {
    // Accepts the spare list only if neither holds values and it has more room. The swap hands the
    // smaller one back to the caller.
    if (_values.empty() && room.empty() && room.capacity() > _values.capacity()) _values.swap(room);
}

int Material::getInt(std::string_view property) const {
    return toInt(getFloat(property));
}

void Material::setTexture(std::string_view property, std::shared_ptr<Texture> texture) {
    _textures[property] = std::move(texture);
    _isLookStale = true;
}

void Material::setMainTextureScale(Vec2 scale) {
    // Scale and offset share one vector, so the other half is read back and written again: scale
    // (2, 2) with offset (0.5, 0) is stored as (2, 2, 0.5, 0).
    setVector(tilingName, {scale, mainTextureOffset()});
}

void Material::setMainTextureOffset(Vec2 offset) {
    setVector(tilingName, {mainTextureScale(), offset});
}

bool Material::isKeywordEnabled(std::string_view keyword) const {
    return contains(_keywords, keyword);
}

void Material::enableKeyword(std::string_view keyword) {
    // Inserting at the lower bound keeps the keywords sorted and unique, so the order of enabling
    // leaves no trace. The look does not read them and stays fresh.
    if (!isKeywordEnabled(keyword)) _keywords.emplace(std::ranges::lower_bound(_keywords, keyword), keyword);
}

void Material::disableKeyword(std::string_view keyword) {
    eraseFirst(_keywords, keyword);
}

const Material::Look& Material::look() const {
    // Reads and clears the mark in one step. A new setter that affects the look must set it, or
    // the old look stays in use.
    if (!std::exchange(_isLookStale, false)) return _look;

    _look.texture = mainTexture().get();
    // Both tints apply and a missing one counts as one: 0.5 and 0.5 give 0.25.
    _look.multiplier = valueOr("_Color", Vec4(1)) * valueOr("_BaseColor", Vec4(1));
    _look.offset = {};
    // A material keeps these values when it is switched to a shader that has no use for them.
    if (findIn(_shader->properties, "_colorMul")) {
        _look.multiplier *= getVector("_colorMul");
        _look.offset = getVector("_colorOffset");
    }

    const Vec4 tiling = valueOr(tilingName, noTiling);
    _look.uvScale = {tiling.x, tiling.y};
    _look.uvOffset = {tiling.z, tiling.w};

    const auto factor = [&](std::string_view property) {
        // The number later indexes a table of factors, so one outside the range is moved to its
        // nearest end.
        return static_cast<BlendFactor>(std::clamp(getInt(property), 0, int(BlendFactor::OneMinusSrcAlpha)));
    };
    _look.blend = {sourceFactor(factor("_SrcBlend")), factor("_DstBlend")};
    return _look;
}

}  // namespace cb
