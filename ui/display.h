// SPDX-License-Identifier: MIT
#pragma once

// Settings of the connection to the display. Must run before the application
// object exists.
//
// The windows name the program's desktop entry, SPIRALA_APP_ID.desktop, so
// that a Wayland desktop shows them with its name and icon.
//
// The animation updates a few pixels up to 60 times a second. Through X's
// shared-memory images each such update waits for a round trip to the
// server; sent over the connection itself it does not, and a small rectangle
// costs no more to send than to describe. So the window's pixels go that way:
// QT_XCB_NO_MITSHM=1, unless the environment already sets QT_XCB_NO_MITSHM,
// in which case the user's value stands.
void prepareDisplay();
