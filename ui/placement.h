// SPDX-License-Identifier: MIT
#pragma once

#include <QMargins>
#include <QSize>

class QEvent;
class QWidget;

// Places a top-level window so that its frame is centred on the primary
// screen's available area. The frame is the one the window manager reports,
// or `expectedFrame` while the window is not framed yet (none without a
// window manager).
void centreOnScreen(QWidget* window, QMargins expectedFrame = {});

// Gives a framed window a new client size and centres its frame, in one
// request: a resize and a move sent apart can reach a busy window manager in
// the midst of its handling of the resize, and the move is lost.
void resizeAndCentre(QWidget* window, QSize clientSize);

// The frame the window manager has put around the window; null until then.
QMargins reportedFrame(const QWidget* window);

// True once, on the first of the window's events after the window manager has
// framed it; `seen` (false at first) remembers that it has happened.
bool framedNow(const QWidget* window, const QEvent* event, bool& seen);
