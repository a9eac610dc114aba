// SPDX-License-Identifier: MIT
// Scrolling the form's area by a finger: in the page on a device with a touch
// screen, a swipe scrolls it as a phone's pages scroll, without overshooting
// its edges, and a tap still reaches the control under the finger at once;
// elsewhere (a desktop, where the bars and the wheel scroll it) nothing.
// fingerscrolling_web.cpp and fingerscrolling_desktop.cpp, one per system.
#pragma once

class QWidget;

// viewport: the scroll area's viewport.
void scrollByFinger(QWidget* viewport);
