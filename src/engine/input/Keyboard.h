#pragma once

#include <string>
#include <vector>

namespace cb {

/// The keys that the UI understands. `Text` is whatever was typed.
enum class Key { Text, Backspace, Delete, Left, Right, Up, Down, Home, End, Enter, Escape, Copy, Paste };

struct KeyStroke {
    Key key = Key::Text;
    std::string text;
};

class Keyboard {
public:
    /// This frame's, in order.
    static const std::vector<KeyStroke>& strokes() { return _current; }

    /// What the window, or a test, reports. It shows in the next frame.
    static void queue(Key key, std::string text = {}) { _queued.push_back({key, std::move(text)}); }

    static void beginFrame() {
        _current.swap(_queued);
        _queued.clear();
    }

private:
    static inline std::vector<KeyStroke> _current;
    static inline std::vector<KeyStroke> _queued;
};

}  // namespace cb
