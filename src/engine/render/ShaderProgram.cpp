/*
 * Turns a shader and its enabled keywords into a linked GL program and feeds it a material's
 * values. `Variant::of` picks the combination, the constructor assembles and compiles the text and
 * then asks GL which uniforms are in use, and `use` uploads just those. `use` has to come before
 * `setClipPlanes`, since GL sets uniforms on the current program.
 */
#include "engine/render/ShaderProgram.h"

#include <array>

#include <GLES3/gl3.h>
#include <fmt/format.h>

#include "engine/core/EngineError.h"
#include "engine/core/Time.h"
#include "engine/render/Material.h"

namespace cb {

namespace {

// GLSL wants the version before anything else, so `attachStage` puts this ahead of the macros.
constexpr std::string_view version = "#version 300 es\nprecision highp float;\n";

// The inputs are the members of `DrawVertex`, in order.
constexpr std::string_view vertexSource = R"(
layout(location = 0) in vec4 vertexPosition;
layout(location = 1) in vec2 vertexUv;
layout(location = 2) in float vertexCoverage;
layout(location = 3) in vec4 vertexMultiplier;
layout(location = 4) in vec4 vertexOffset;
out vec2 uv;
flat out float coverage;
out vec4 multiplier, offset;

void main() {
    gl_Position = vertexPosition;
    uv = vertexUv;
    coverage = vertexCoverage;
    multiplier = vertexMultiplier;
    offset = vertexOffset;
})";

// Textures hold premultiplied colour; `texelOf` divides the alpha out so that `shade` works on
// plain colour, and the floor of 0.0001 avoids dividing by zero. In `depthAt`, perspective planes
// at 1 and 100 turn a stored 0 into 200 / 200 = 1 and a stored 1 into 200 / 2 = 100.
constexpr std::string_view fragmentHead = R"(
in vec2 uv;
flat in float coverage;
in vec4 multiplier, offset;
#define localPosition offset.xy
uniform sampler2D mainTexture;
uniform float time;
uniform sampler2D depthTexture;
uniform vec3 clipPlanes;
out vec4 pixel;

vec4 texelOf(sampler2D image, vec2 at) {
    vec4 premultiplied = texture(image, at);
    return vec4(premultiplied.rgb / max(premultiplied.a, 0.0001), premultiplied.a);
}

vec4 texel(vec2 at) {
    return texelOf(mainTexture, at);
}

// Over a finished picture: the distance in front of its camera, in world units. Where nothing was drawn, the far
// plane; where the camera keeps no depth, the near plane.
float depthAt(vec2 at) {
    float stored = texture(depthTexture, at).r;
    float nearPlane = clipPlanes.x, farPlane = clipPlanes.y;
    if (clipPlanes.z > 0.5) return mix(nearPlane, farPlane, stored);
    return 2.0 * nearPlane * farPlane / (farPlane + nearPlane - (stored * 2.0 - 1.0) * (farPlane - nearPlane));
})";

constexpr std::string_view standardShading = R"(
vec4 shade() {
    return texel(uv) * multiplier + offset;
})";

// Premultiplies again. A `coverage` of 0 writes no alpha, so under the default blend the colour
// adds light without hiding what is behind. With CUT_OUT, nearly clear pixels are dropped and
// write no depth or stencil either: an alpha of 1/255, about 0.0039, goes and 2/255 stays.
constexpr std::string_view fragmentTail = R"(
void main() {
    vec4 color = clamp(shade(), 0.0, 1.0);
#ifdef CUT_OUT
    if (color.a < 0.004) discard;
#endif
    pixel = vec4(color.rgb, coverage) * color.a;
})";

std::string fragmentSource(const ShaderProgram::Variant& variant) {
    std::string macros = variant.cutsOut ? "#define CUT_OUT\n" : "";
    // Ends when no higher bit is left. A null shader comes with no bits, so it is not read here.
    for (size_t i = 0; variant.keywords >> i; ++i) {
        if (variant.keywords >> i & 1) macros += fmt::format("#define {}\n", variant.shader->keywords[i]);
    }
    // A shader with an empty source would leave `shade` undefined, so the standard shading has to
    // be asked for with a null material.
    const std::string_view shading = variant.shader ? variant.shader->source : standardShading;
    return fmt::format("{}{}{}{}", macros, fragmentHead, shading, fragmentTail);
}

void attachStage(GLuint program, GLenum kind, std::string_view source) {
    const std::string text = fmt::format("{}{}", version, source);
    const char* start = text.c_str();
    const GLuint stage = glCreateShader(kind);
    glShaderSource(stage, 1, &start, nullptr);
    glCompileShader(stage);
    glAttachShader(program, stage);
    // An attached stage is only marked for deletion and goes with the program, so the queries
    // below still work.
    glDeleteShader(stage);

    GLint isCompiled = GL_FALSE;
    glGetShaderiv(stage, GL_COMPILE_STATUS, &isCompiled);
    if (isCompiled) return;
    std::array<char, 512> log{};
    glGetShaderInfoLog(stage, log.size(), nullptr, log.data());
    throw EngineError(fmt::format("cannot compile a shader: {}", log.data()));
}

}  // namespace

ShaderProgram::Variant ShaderProgram::Variant::of(const Material* material, bool cutsOut) {
    Variant variant{.shader = material ? material->shader().get() : nullptr, .cutsOut = cutsOut};
    for (size_t i = 0; material && i < variant.shader->keywords.size(); ++i) {
        // A keyword that the shader does not list sets no bit, so it makes no difference to the
        // variant.
        if (material->isKeywordEnabled(variant.shader->keywords[i])) variant.keywords |= 1u << i;
    }
    return variant;
}

ShaderProgram::ShaderProgram(const Variant& variant) : _variant(variant), _program(glCreateProgram()) {
    attachStage(_program, GL_VERTEX_SHADER, vertexSource);
    attachStage(_program, GL_FRAGMENT_SHADER, fragmentSource(variant));
    glLinkProgram(_program);

    GLint isLinked = GL_FALSE;
    glGetProgramiv(_program, GL_LINK_STATUS, &isLinked);
    if (!isLinked) throw EngineError("cannot link a shader");
    findUniforms();
}

ShaderProgram::~ShaderProgram() {
    glDeleteProgram(_program);
}

void ShaderProgram::findUniforms() {
    _timeLocation = glGetUniformLocation(_program, "time");
    _clipPlanesLocation = glGetUniformLocation(_program, "clipPlanes");
    // Uniforms can only be set on the current program. `mainTexture` is left alone and so reads
    // unit 0, GL's initial value.
    glUseProgram(_program);
    glUniform1i(glGetUniformLocation(_program, "depthTexture"), depthUnit);

    GLint count = 0;
    glGetProgramiv(_program, GL_ACTIVE_UNIFORMS, &count);
    for (GLint i = 0; i < count; ++i) {
        std::array<char, 64> name{};
        GLint size = 0;
        GLenum type = 0;
        glGetActiveUniform(_program, i, name.size(), nullptr, &size, &type, name.data());
        // The underscore tells a material's properties from the built-in inputs such as `time`.
        if (name[0] != '_') continue;
        const GLint location = glGetUniformLocation(_program, name.data());
        if (type == GL_SAMPLER_2D) {
            // Extra textures take the units after the depth texture's, in the order in which GL
            // reports them.
            const int unit = depthUnit + 1 + static_cast<int>(_samplers.size());
            glUniform1i(location, unit);
            _samplers.push_back({name.data(), unit});
            continue;
        }
        _uniforms.push_back({name.data(), location, type == GL_FLOAT_VEC4});
    }
}

void ShaderProgram::use(const Material* material) const {
    glUseProgram(_program);
    // The standard shading reads neither the time nor a property, so there is nothing to upload.
    if (!material) return;

    glUniform1f(_timeLocation, static_cast<float>(Time::time));
    for (const Uniform& uniform : _uniforms) {
        // A float uniform takes `x` alone; a vector reads four floats from there, so `Vec4` must
        // keep its members side by side.
        const Vec4 value = material->getVector(uniform.property);
        (uniform.isVector ? glUniform4fv : glUniform1fv)(uniform.location, 1, &value.x);
    }
}

void ShaderProgram::setClipPlanes(float nearPlane, float farPlane, bool orthographic) const {
    glUniform3f(_clipPlanesLocation, nearPlane, farPlane, orthographic ? 1.0f : 0.0f);
}

}  // namespace cb
