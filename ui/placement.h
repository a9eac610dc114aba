#pragma once

#include <QMargins>

class QWidget;

// Places a top-level window so that its frame is centred on the primary
// screen's available area. The frame is the one the window manager reports,
// or `expectedFrame` while the window is not framed yet (none without a
// window manager).
void centreOnScreen(QWidget* window, QMargins expectedFrame = {});

// The frame the window manager has put around the window; null until then.
QMargins reportedFrame(const QWidget* window);
