// SPDX-License-Identifier: MIT
// Where a top-level window goes on its screen: the main window and the
// message boxes are centred on the screen's available area, frame included,
// and never start with their title bar off it. A window's frame is known
// only once the window manager has put it there; until then a caller gives
// the frame it expects.
#pragma once

#include <QMargins>
#include <QRect>
#include <QSize>

class QEvent;
class QWidget;

// Where a top-level window's frame goes on its screen's available area: the
// frame keeps its size where it fits and shrinks to the area where it does
// not, in each direction apart, and is centred: the frame's size div 2 stands
// at the area's size div 2, so a spare pixel lies left of (above) the frame
// where the frame's size is odd, right of (below) it where the area's is.
// So a window taller or wider than the area starts at the area's top or
// left edge and its title bar is always on the screen.
QRect fittedFrame(QSize outerSize, const QRect& available);

// The available area of the window's screen (the primary one if it has none);
// null without a screen.
QRect availableArea(const QWidget* window);

// Places a top-level window so that its frame fits and is centred on its
// screen's available area, shrinking it if it is larger. The frame is the one
// the window manager reports, or `expectedFrame` while the window is not
// framed yet (none without a window manager).
void centreOnScreen(QWidget* window, QMargins expectedFrame = {});

// Gives a framed window the client size `clientSize` or, where its frame
// would not fit the screen, as much as fits, and centres its frame, in one
// request: a resize and a move sent apart can reach a busy window manager in
// the midst of its handling of the resize, and the move is lost.
void resizeAndCentre(QWidget* window, QSize clientSize);

// The frame the window manager has put around the window; null until then.
QMargins reportedFrame(const QWidget* window);

// True once, on the first of the window's events after the window manager has
// framed it; `seen` (false at first) remembers that it has happened.
bool framedNow(const QWidget* window, const QEvent* event, bool& seen);
