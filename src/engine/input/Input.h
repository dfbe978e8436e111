#pragma once

#include <vector>

#include "engine/core/Math.h"

namespace cb {

enum class TouchPhase { Began, Moved, Stationary, Ended, Canceled };

/// Positions are in pixels from the bottom left of the screen.
struct Touch {
    int fingerId = 0;
    Vec2 position;
    Vec2 deltaPosition;  ///< since the last frame
    TouchPhase phase = TouchPhase::Began;

    bool isOver() const { return phase == TouchPhase::Ended || phase == TouchPhase::Canceled; }
};

enum class MouseButton { Left, Right, Middle };

/// The fingers and the mouse, as they stand for this frame. The left button is finger 0 and the other way round, so
/// either may be read. A press and a release never fall in one frame: the later one waits for the next.
class Input {
public:
    /// In the order they began. A touch is still listed in the frame in which it ends.
    static const std::vector<Touch>& touches();
    static int touchCount() { return static_cast<int>(touches().size()); }
    /// Null when no touch has that id.
    static const Touch* findTouch(int fingerId);

    static Vec2 mousePosition();
    static Vec2 mouseDelta();
    static bool isHeld(MouseButton button);
    static bool wasPressed(MouseButton button);
    static bool wasReleased(MouseButton button);
    /// The wheel's turn in this frame: 0.1 for each notch away from the user.
    static float scrollWheel();

    /// What the window, or a test, reports. It shows from the next frame on.
    static void queueTouch(TouchPhase phase, Vec2 position, int fingerId = 0);
    static void queueMouseButton(MouseButton button, bool isDown, Vec2 position);
    static void queueMouseMove(Vec2 position);
    static void queueScroll(float notches);

    static void beginFrame();
    static void reset();
};

}  // namespace cb
