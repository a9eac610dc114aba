// SPDX-License-Identifier: MIT
// What start-up does on one platform only; one file a platform defines
// these, and the build takes the platform's (startup_desktop.cpp,
// startup_web.cpp).
#pragma once

// Before the application object exists.
void preparePlatformDisplay();

// Once it exists, before Qt's translation is installed and before any widget.
void preparePlatformApplication();
