#pragma once

#include <cstdint>
#include <string>
#include <vector>

namespace cb {

class Material;
class Shader;

/// One variant of a shader, compiled. Needs the graphics context for as long as it lives.
class ShaderProgram {
public:
    struct Variant {
        const Shader* shader = nullptr;  ///< null for the standard shading
        uint32_t keywords = 0;           ///< a bit for each of the shader's
        bool cutsOut = false;            ///< transparent pixels leave the depth and stencil buffers alone too

        /// `material` has a shader with its own source, or is null.
        static Variant of(const Material* material, bool cutsOut);
        bool operator==(const Variant&) const = default;
    };

    /// Throws `EngineError`.
    explicit ShaderProgram(const Variant& variant);
    ShaderProgram(const ShaderProgram&) = delete;
    ShaderProgram& operator=(const ShaderProgram&) = delete;
    ~ShaderProgram();

    const Variant& variant() const { return _variant; }
    /// Makes it the one that draws, with the material's values.
    void use(const Material* material) const;
    /// For drawing over a camera's finished picture: its near and far planes, and whether it is orthographic.
    void setClipPlanes(float nearPlane, float farPlane, bool orthographic) const;

    /// A texture property that the source reads, and the unit it reads it from.
    struct Sampler {
        std::string property;
        int unit;
    };

    /// The main texture is on unit 0 and the depth of a finished picture on `depthUnit`.
    static constexpr int depthUnit = 1;
    const std::vector<Sampler>& samplers() const { return _samplers; }

private:
    struct Uniform {
        std::string property;
        int location;
        bool isVector;
    };

    void findUniforms();

    Variant _variant;
    unsigned _program = 0;
    int _timeLocation = -1;
    int _clipPlanesLocation = -1;
    std::vector<Uniform> _uniforms;
    std::vector<Sampler> _samplers;
};

}  // namespace cb
