// Keeps Qt's record of a frameless top-level window's position in step with
// the screen. Under some window managers the position Qt records while the
// window is being mapped is the screen's corner, although the window stands
// where it was placed; everything placed from that record (combo box lists,
// dialogs centred over the window) then opens at the corner. Called from the
// window's showEvent: shortly after, the position the window was shown at is
// requested again wherever the record differs from it, and the window
// manager's answer puts the record right. GUI thread only.
#pragma once

class QWidget;

void keepShownPosition(QWidget *window);
