// SPDX-License-Identifier: MIT
#include "display.h"

#include <QByteArray>
#include <QGuiApplication>
#include <QtGlobal>

void prepareDisplay() {
    // A value the user set, "0" too, is theirs to keep.
    if (!qEnvironmentVariableIsSet("QT_XCB_NO_MITSHM"))
        qputenv("QT_XCB_NO_MITSHM", QByteArrayLiteral("1"));
    QGuiApplication::setDesktopFileName(QStringLiteral(SPIRALA_APP_ID));
}
