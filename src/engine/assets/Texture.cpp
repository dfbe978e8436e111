#include "engine/assets/Texture.h"

#include <algorithm>

namespace cb {

Texture::Texture(int width, int height) {
    resize(width, height);
}

Texture::Texture(Bitmap pixels) : Texture(pixels.width(), pixels.height()) {
    _pixels = std::move(pixels);
}

Texture::Texture(std::string encoded, int width, int height) : Texture(width, height) {
    _encoded = std::move(encoded);
}

const std::shared_ptr<Texture>& Texture::white() {
    static const auto texture = std::make_shared<Texture>(Bitmap(1, 1, Color32()));
    return texture;
}

Bitmap Texture::pixels() const {
    if (_encoded.empty()) return _pixels.empty() ? Bitmap(_width, _height) : _pixels;

    Bitmap decoded = Bitmap::decodePng(_encoded);
    if (decoded.width() != _width || decoded.height() != _height) throw AssetError("bad image: not of its noted size");
    return decoded;
}

void Texture::resize(int width, int height) {
    _width = std::clamp(width, 1, Bitmap::maxSide);
    _height = std::clamp(height, 1, Bitmap::maxSide);
}

}  // namespace cb
