// SPDX-License-Identifier: MIT
#include "display.h"

#include <QByteArray>
#include <QGuiApplication>
#include <QtGlobal>

void prepareDisplay() {
    qputenv("QT_XCB_NO_MITSHM", QByteArrayLiteral("1"));
    QGuiApplication::setDesktopFileName(QStringLiteral(SPIRALA_APP_ID));
}
