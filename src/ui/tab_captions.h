#pragma once
// Tab bars whose captions stay whole in the width they are given: the type shrinks, from
// `largestScale` down to three quarters of the bar's parent's type, then the room around each
// caption narrows, and only where nothing fits does the bar scroll. Each tab tells its whole
// caption as a tool tip.
class QTabBar;

namespace velorin {

void fitTabCaptions(QTabBar* bar, int width, double largestScale = 0.85);

}  // namespace velorin
