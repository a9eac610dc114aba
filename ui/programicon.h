// SPDX-License-Identifier: MIT
#pragma once

class QWidget;

// The program's icon: Fermat's spiral over its yellow cross on white, the SVG
// that is also installed for the desktop (built into the program as a
// resource). It becomes the icon of every window of the program once `window`
// has painted its first frame: drawing an SVG loads Qt's SVG icon engine, a
// plugin, and the first picture must not wait for it.
void setProgramIconAfterFirstFrame(QWidget* window);
