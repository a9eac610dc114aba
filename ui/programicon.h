// SPDX-License-Identifier: MIT
#pragma once

#include <functional>

class QWidget;

// Runs `then` once `window` has painted its first frame: the window's first
// Paint comes before its children's, so `then` runs once the event loop is
// back, when the whole frame has been painted and flushed.
void afterFirstFrame(QWidget* window, std::function<void()> then);

// The program's icon: Fermat's spiral over its yellow cross on white, the SVG
// that is also installed for the desktop (built into the program as a
// resource). It becomes the icon of every window of the program once `window`
// has painted its first frame: drawing an SVG loads Qt's SVG icon engine, a
// plugin, and the first picture must not wait for it.
void setProgramIconAfterFirstFrame(QWidget* window);
