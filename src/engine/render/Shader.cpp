/*
 * Builds the fixed table of shaders, each with default properties, blend factors and, for the
 * special ones, GLSL text, and looks them up by name. The first `Shader::find` constructs the
 * `Library`; later lookups hand out the same shared objects, so a change to one is seen by all its
 * users. The GLSL here is only the middle of a fragment shader: ShaderProgram.cpp puts
 * declarations before it and a `main` that calls `shade` after it.
 */
#include "engine/render/Shader.h"

#include <fmt/format.h>

#include "engine/core/OrderedMap.h"
#include "engine/render/Graphics.h"

namespace cb {

namespace {

// `shade` gives a colour whose alpha is not premultiplied. ShaderProgram.cpp declares what it may use.

constexpr std::string_view colorMatrixSource = R"(
uniform vec4 _r, _g, _b, _a, _offset;

vec4 shade() {
    vec4 color = texel(uv) * multiplier;
    return vec4(dot(_r, color), dot(_g, color), dot(_b, color), dot(_a, color)) + _offset;
})";

// Shifts the place to sample first (twist, wave, wind), then outlines, glows and shines, and
// multiplies by the vertex colour last, so a tint or fade covers the effects too. The twist
// weakens towards its radius: an amount of 1 is a full turn at the centre and a quarter turn
// halfway out. The outline takes eight samples 45 degrees apart, `_OutlineWidth` texels away; the
// limit of 6.28 stops it before a ninth at 6.2832. `MANUAL_WIND` matters only together with
// `WIND`.
constexpr std::string_view spriteEffectsSource = R"(
uniform vec4 _OutlineColor, _GlowColor, _ShineColor;
uniform float _OutlineWidth, _TwistAmount, _TwistCenterX, _TwistCenterY, _TwistRadius, _WaveStrength, _WaveCount,
    _WaveSpeed, _ShinePosition, _ShineWidth, _WindStrength, _WindSpeed, _WindPosition;

vec2 distorted(vec2 at) {
#ifdef TWIST
    vec2 center = vec2(_TwistCenterX, _TwistCenterY);
    float inside = max(1.0 - distance(at, center) / max(_TwistRadius, 0.001), 0.0);
    float angle = _TwistAmount * inside * inside * 6.2832;
    at = center + mat2(cos(angle), sin(angle), -sin(angle), cos(angle)) * (at - center);
#endif
#ifdef WAVE
    at.x += _WaveStrength * sin(at.y * _WaveCount * 6.2832 + time * _WaveSpeed);
#endif
#if defined(WIND) && defined(MANUAL_WIND)
    at.x -= _WindStrength * at.y * at.y * _WindPosition;
#elif defined(WIND)
    at.x -= _WindStrength * at.y * at.y * sin(time * _WindSpeed);
#endif
    return at;
}

vec4 outlined(vec4 color, vec2 at) {
    vec2 reach = _OutlineWidth / vec2(textureSize(mainTexture, 0));
    float near = 0.0;
    for (float angle = 0.0; angle < 6.28; angle += 0.7854) {
        near = max(near, texel(at + reach * vec2(cos(angle), sin(angle))).a);
    }
    return mix(vec4(_OutlineColor.rgb, _OutlineColor.a * near), vec4(color.rgb, 1.0), color.a);
}

vec4 shade() {
    vec2 at = distorted(uv);
    vec4 color = texel(at);
#ifdef OUTLINE
    color = outlined(color, at);
#endif
#ifdef GLOW
    color.rgb += _GlowColor.rgb * _GlowColor.a;
#endif
#ifdef SHINE
    float band = mix(-_ShineWidth, 1.0 + _ShineWidth, _ShinePosition);
    color.rgb += _ShineColor.rgb * _ShineColor.a * max(1.0 - abs((at.x + at.y) / 2.0 - band) / _ShineWidth, 0.0);
#endif
    return color * multiplier;
})";

// Fades the image by how far a pixel lies beyond the hole's edge. `_RectangleSize` is half the
// hole's size, as it is compared with the distance from the centre: (50, 30) opens 100 by 60. With
// a `_TransitionRange` of 10, a pixel 5 outside keeps half its alpha. With neither keyword on, the
// huge distance leaves the image whole.
constexpr std::string_view imageWithHoleSource = R"(
uniform vec4 _Center, _RectangleSize;
uniform float _Radius, _TransitionRange;

vec4 shade() {
    vec2 fromCenter = localPosition - _Center.xy;
#if defined(_MASKMODE_RECTANGLE)
    float outside = length(max(abs(fromCenter) - _RectangleSize.xy, 0.0));
#elif defined(_MASKMODE_ROUND)
    float outside = length(fromCenter) - _Radius;
#else
    float outside = 1e9;
#endif
    return texel(uv) * multiplier * vec4(1.0, 1.0, 1.0, clamp(outside / max(_TransitionRange, 0.001), 0.0, 1.0));
})";

// Fog thickens with the distance from the camera, from none at the near plane to `_FogDensity` at the far one, and
// thins out towards a point of the screen: it is gone there and whole `_FogCullRange` away from it.
constexpr std::string_view depthFogSource = R"(
uniform vec4 _FogColor;
uniform float _FogDensity, _FogCenterX, _FogCenterY, _FogCullRange;

vec4 shade() {
    vec4 color = texel(uv);
    float along = (depthAt(uv) - clipPlanes.x) / max(clipPlanes.y - clipPlanes.x, 0.001);
    float nearCenter = distance(uv, vec2(_FogCenterX, _FogCenterY)) / max(_FogCullRange, 0.001);
    float amount = clamp(_FogDensity * along, 0.0, 1.0) * clamp(nearCenter, 0.0, 1.0) * _FogColor.a;
    return vec4(mix(color.rgb, _FogColor.rgb, amount), max(color.a, amount));
})";

// The picture turns to the effect texture's colour, crossed by its bands, which the noise texture shifts sideways.
// The effect texture is laid over the screen by the main texture's tiling and scrolls up with time.
constexpr std::string_view hologramSource = R"(
uniform sampler2D _NoiseTex, _EffectTex;
uniform vec4 _MainTiling, _HoloColor;
uniform float _ScrollSpeed, _Jitter;

vec4 shade() {
    float shift = (texelOf(_NoiseTex, vec2(uv.y * 4.0, time * 0.5)).r - 0.5) * _Jitter;
    vec4 color = texel(uv + vec2(shift, 0.0));
    vec2 bandAt = uv * _MainTiling.xy + _MainTiling.zw + vec2(0.0, time * _ScrollSpeed);
    vec4 band = texelOf(_EffectTex, fract(bandAt));
    float brightness = dot(color.rgb, vec3(0.299, 0.587, 0.114));
    vec3 tinted = _HoloColor.rgb * (brightness + 0.2) * band.rgb;
    return vec4(mix(color.rgb, tinted, _HoloColor.a), color.a);
})";

using Properties = std::vector<Shader::Property>;

Shader::Property number(const char* name, float value) {
    return {name, {value, 0, 0, 0}};
}

class Library {
public:
    Library() {
        addPlainShaders();
        addColorShaders();
        addEffectShaders();
    }

    OrderedMap<std::string, std::shared_ptr<Shader>> shaders;

private:
    // Gives each shader the colour and blend properties that all share, after its own. The
    // reference returned is to the shader itself, which the map keeps alive, so callers go on to
    // set its source, keywords or queue through it.
    Shader& add(const char* name, Properties properties = {}, Blend blend = {}) {
        Shader& shader = *(shaders[name] = std::make_shared<Shader>());
        shader.name = name;
        shader.properties = std::move(properties);
        shader.properties.push_back({"_Color", Vec4(1)});
        // The factors are stored as the enum's numbers: the default blend gives 1 and 10.
        // Reordering `BlendFactor` would change what stored values mean.
        shader.properties.push_back(number("_SrcBlend", static_cast<float>(blend.source)));
        shader.properties.push_back(number("_DstBlend", static_cast<float>(blend.destination)));
        return shader;
    }

    /// Stored values: `Painter` does the masking.
    static Properties withStencil(Properties properties = {}) {
        constexpr float always = 8;
        properties.push_back(number("_StencilRef", 0));
        properties.push_back(number("_StencilComp", always));
        return properties;
    }

    void addPlainShaders() {
        using enum BlendFactor;
        add(ShaderNames::sprite);
        add(ShaderNames::ui, withStencil());
        add(ShaderNames::additive, {}, {One, One});
        add(ShaderNames::skeleton);
        add(ShaderNames::skeletonAdditive, {}, {One, One});
        // For premultiplied colour s with alpha a over d, this gives s * d + d * (1 - a): an
        // opaque 0.5 over 0.8 makes 0.4, and a clear pixel leaves 0.8.
        add(ShaderNames::skeletonMultiply, {}, {DstColor, OneMinusSrcAlpha});
        // This gives s + d * (1 - s): 0.5 over 0.8 makes 0.9, so light builds up without passing
        // 1.
        add(ShaderNames::skeletonScreen, {}, {One, OneMinusSrcColor});
        add(ShaderNames::skeletonUi, withStencil());

        Shader& opaque = add(ShaderNames::opaque, {{"_BaseColor", Vec4(1)}});
        opaque.renderQueue = RenderQueue::opaque;
        opaque.writesDepth = true;
    }

    void addColorShaders() {
        // These shaders have no source and so use the standard shading; a factor of 1 and an
        // offset of 0 leave the colour alone.
        const Properties transform = {{"_colorMul", Vec4(1)}, {"_colorOffset", Vec4(0)}};
        add("Custom/ColorTrans/Sprites_Default", transform);
        add("Custom/ColorTrans/Sprites_Default_Mix_Alpha", transform);
        add("Custom/ColorTrans/Spine_Skeleton", withStencil(transform));

        const Mat4 identity;
        // Each vector weighs the input channels for one output channel: an `_r` of (0, 1, 0, 0)
        // would put the green input into red. `_offset` is added afterwards.
        const Properties matrix = {
            {"_r", identity[0]}, {"_g", identity[1]}, {"_b", identity[2]}, {"_a", identity[3]}, {"_offset", Vec4(0)}};
        add("Custom/ColorMatrix/Sprites_Default", matrix).source = colorMatrixSource;
        add("Custom/ColorMatrix/Spine_Skeleton", withStencil(matrix)).source = colorMatrixSource;
    }

    void addEffectShaders() {
        // Some defaults show nothing when their keyword alone is turned on: a twist of 0 turns
        // nothing, and a shine position of 0 puts the band at -0.1, just off the corner.
        const Properties effectProperties = {
            {"_OutlineColor", Vec4(1)},     number("_OutlineWidth", 2),    {"_GlowColor", {1, 1, 1, 0.3f}},
            number("_TwistAmount", 0),      number("_TwistCenterX", 0.5f), number("_TwistCenterY", 0.5f),
            number("_TwistRadius", 0.75f),  number("_WaveCount", 2),       number("_WaveSpeed", 4),
            number("_WaveStrength", 0.02f), {"_ShineColor", Vec4(1)},      number("_ShinePosition", 0),
            number("_ShineWidth", 0.1f),    number("_WindStrength", 0.1f), number("_WindSpeed", 2),
            number("_WindPosition", 0)};
        Shader& effects = add(ShaderNames::spriteEffects, effectProperties);
        effects.source = spriteEffectsSource;
        // A keyword's place in this list is its bit in `ShaderProgram::Variant`: OUTLINE and GLOW
        // together are 1 + 4 = 5.
        effects.keywords = {"OUTLINE", "TWIST", "GLOW", "WAVE", "SHINE", "WIND", "MANUAL_WIND"};

        Shader& hole = add(ShaderNames::imageWithHole,
                           {{"_Center"}, {"_RectangleSize"}, {"_Radius"}, {"_TransitionRange"}, {"_MaskMode"}});
        hole.source = imageWithHoleSource;
        hole.keywords = {"_MASKMODE_ROUND", "_MASKMODE_RECTANGLE"};

        // With these defaults, a pixel halfway between the planes and 0.05 from the screen's
        // centre gets 0.5 * 0.5 = 0.25 of the fog.
        add(ShaderNames::depthFog, {number("_FogDensity", 1),
                                    {"_FogColor", Vec4(1)},
                                    number("_FogCenterX", 0.5f),
                                    number("_FogCenterY", 0.5f),
                                    number("_FogCullRange", 0.1f)})
            .source = depthFogSource;
        // The jitter shifts by at most half its value either way, here 0.01 of the picture's
        // width. The two extra textures are not listed, because `ShaderProgram` finds them as
        // samplers.
        add(ShaderNames::hologram, {{"_MainTiling", {1, 1, 0, 0}},
                                    {"_HoloColor", {0.2f, 0.9f, 1, 0.8f}},
                                    number("_ScrollSpeed", 0.2f),
                                    number("_Jitter", 0.02f)})
            .source = hologramSource;
    }
};

}  // namespace

std::shared_ptr<Shader> Shader::find(std::string_view name) {
    // Built on the first call, and just once even if several threads arrive together.
    static const Library library;
    return library.shaders.valueOr(name);
}

std::shared_ptr<Shader> Shader::require(std::string_view name) {
    std::shared_ptr<Shader> shader = find(name);
    if (!shader) throw AssetError(fmt::format("no shader \"{}\"", name));
    return shader;
}

ShaderVariantCollection::ShaderVariantCollection(const Json& json) {
    for (const Json shaderName : json.find("shaders")) shaders.push_back(Shader::require(shaderName.asString()));
}

void ShaderVariantCollection::warmUp() const {
    Graphics* graphics = Graphics::current();
    // The list is kept, so a later call with a context still compiles it.
    if (!graphics) return;
    for (const std::shared_ptr<Shader>& shader : shaders) graphics->compile(shader);
}

}  // namespace cb
