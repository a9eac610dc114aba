// SPDX-License-Identifier: MIT
// What start-up does on one platform only; the build takes each platform's
// files: preparePlatformApplication from startup_desktop.cpp (Linux and
// Windows) or startup_web.cpp, preparePlatformDisplay from
// startup_linux.cpp, startup_windows.cpp or startup_web.cpp.
#pragma once

// Before the application object exists.
void preparePlatformDisplay();

// Once it exists, before Qt's translation is installed and before any widget.
void preparePlatformApplication();
