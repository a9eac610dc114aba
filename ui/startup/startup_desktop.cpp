// SPDX-License-Identifier: MIT
// Start-up on Linux and Windows: the system has the fonts and Qt's
// translations.
#include <QByteArray>
#include <QLibraryInfo>
#include <QString>
#include <QtGlobal>

#include "startup/platform.h"
#include "startup/startup.h"

void preparePlatformDisplay() {
#ifndef Q_OS_WIN
    // A value the user set, "0" too, is theirs to keep. Windows has no X.
    if (!qEnvironmentVariableIsSet("QT_XCB_NO_MITSHM"))
        qputenv("QT_XCB_NO_MITSHM", QByteArrayLiteral("1"));
#endif
}

void preparePlatformApplication() {}

QString qtTranslationsFolder() { return QLibraryInfo::path(QLibraryInfo::TranslationsPath); }
