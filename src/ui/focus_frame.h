#pragma once
// The keyboard focus always shows: a frame in the highlight colour follows the control that has
// the focus, in every window, also around controls that draw no focus of their own (the
// painted grids, the image controls, the speed buttons).
class QApplication;
class QFocusFrame;

namespace velorin {

// Starts the frame following the focus; calling it again does nothing more.
void showKeyboardFocus(QApplication& app);
// The frame now, nullptr before the first control took the focus.
QFocusFrame* keyboardFocusFrame();

}  // namespace velorin
