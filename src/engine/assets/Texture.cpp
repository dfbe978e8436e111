#include "engine/assets/Texture.h"

#include <algorithm>
#include <condition_variable>
#include <deque>
#include <exception>
#include <mutex>
#include <optional>
#include <thread>
#include <utility>

namespace cb {

namespace {

Bitmap decode(const std::string& encoded, int width, int height) {
    Bitmap decoded = Bitmap::decodePng(encoded);
    if (decoded.width() != width || decoded.height() != height) throw AssetError("bad image: not of its noted size");
    return decoded;
}

Bitmap premultiplied(Bitmap pixels) {
    pixels.premultiplyAlpha();
    return pixels;
}

}  // namespace

/// One picture's decoding, shared by its texture and the queue. Whoever comes first decodes it: a worker, or the
/// texture's first draw when no worker has reached it yet.
struct Texture::Decoding {
    enum class Step { Waiting, Running, Done };

    std::shared_ptr<const std::string> encoded;
    int width = 0;
    int height = 0;
    std::mutex mutex;
    std::condition_variable finished;
    Step step = Step::Waiting;
    std::optional<Bitmap> pixels;
    std::exception_ptr error;

    /// False when another already began it.
    bool claim() {
        const std::scoped_lock lock(mutex);
        if (step != Step::Waiting) return false;
        step = Step::Running;
        return true;
    }

    void run() {
        std::optional<Bitmap> decoded;
        std::exception_ptr failure;
        try {
            decoded = premultiplied(decode(*encoded, width, height));
        } catch (...) {
            failure = std::current_exception();
        }
        const std::scoped_lock lock(mutex);
        pixels = std::move(decoded);
        error = failure;
        step = Step::Done;
        finished.notify_all();
    }

    Bitmap take() {
        if (claim()) run();
        std::unique_lock lock(mutex);
        finished.wait(lock, [&] { return step == Step::Done; });
        if (error) std::rethrow_exception(error);
        return std::move(*pixels);
    }
};

namespace {

/// A few threads that decode pictures in the order they were made. What is gone before its turn is skipped.
class Decoders {
public:
    static Decoders& shared() {
        static Decoders& decoders = *new Decoders;  // never destroyed: its threads wait for work until the exit
        return decoders;
    }

    void add(std::weak_ptr<Texture::Decoding> decoding) {
        {
            const std::scoped_lock lock(_mutex);
            _queue.push_back(std::move(decoding));
        }
        _hasWork.notify_one();
    }

private:
    static constexpr unsigned mostThreads = 4;

    Decoders() {
        // The image library readies its decoder on first use; that must not happen on two threads at once.
        Bitmap::decodePng(Bitmap(1, 1).encodePng());
        const unsigned threads = std::clamp(std::thread::hardware_concurrency(), 2u, mostThreads + 1) - 1;
        for (unsigned i = 0; i < threads; ++i) std::thread([this] { work(); }).detach();
    }

    [[noreturn]] void work() {
        for (;;) {
            std::unique_lock lock(_mutex);
            _hasWork.wait(lock, [&] { return !_queue.empty(); });
            const std::shared_ptr<Texture::Decoding> decoding = _queue.front().lock();
            _queue.pop_front();
            lock.unlock();
            if (decoding && decoding->claim()) decoding->run();
        }
    }

    std::mutex _mutex;
    std::condition_variable _hasWork;
    std::deque<std::weak_ptr<Texture::Decoding>> _queue;
};

}  // namespace

Texture::Texture(int width, int height) {
    resize(width, height);
}

Texture::Texture(Bitmap pixels) : Texture(pixels.width(), pixels.height()) {
    _pixels = std::move(pixels);
}

Texture::Texture(std::string encoded, int width, int height) : Texture(width, height) {
    _encoded = std::make_shared<const std::string>(std::move(encoded));
    if (!decodesAhead || _encoded->empty()) return;
    _decoding = std::make_shared<Decoding>();
    _decoding->encoded = _encoded;
    _decoding->width = _width;
    _decoding->height = _height;
    Decoders::shared().add(_decoding);
}

const std::shared_ptr<Texture>& Texture::white() {
    static const auto texture = std::make_shared<Texture>(Bitmap(1, 1, Color32()));
    return texture;
}

Bitmap Texture::pixels() const {
    if (!_encoded || _encoded->empty()) return _pixels.empty() ? Bitmap(_width, _height) : _pixels;
    return decode(*_encoded, _width, _height);
}

Bitmap Texture::drawablePixels() const {
    if (const std::shared_ptr<Decoding> ahead = std::exchange(_decoding, nullptr)) return ahead->take();
    return premultiplied(pixels());
}

void Texture::resize(int width, int height) {
    _width = std::clamp(width, 1, Bitmap::maxSide);
    _height = std::clamp(height, 1, Bitmap::maxSide);
}

}  // namespace cb
