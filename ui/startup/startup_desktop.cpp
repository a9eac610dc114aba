// SPDX-License-Identifier: MIT
// Start-up on Linux and Windows: the system has the fonts and Qt's
// translations. What the display needs differs between the two
// (startup_linux.cpp, startup_windows.cpp).
#include <QLibraryInfo>
#include <QString>

#include "startup/platform.h"
#include "startup/startup.h"

void preparePlatformApplication() {}

QString qtTranslationsFolder() { return QLibraryInfo::path(QLibraryInfo::TranslationsPath); }
